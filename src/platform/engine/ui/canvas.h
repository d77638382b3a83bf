// Canvas: the root of an on-screen UI. It lays its elements out in canvas units on a reference
// resolution and scales them to the window, blending between matching its width and its height.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/component.h"

namespace engine::ui {

class Canvas : public Component {
public:
    ~Canvas() override;

    glm::vec2 referenceResolution{1280.0f, 720.0f};
    // 0 scales with the window's width, 1 with its height, between them a geometric blend, so a
    // wider phone keeps its controls the same size when this is 1.
    float matchWidthOrHeight = 0.5f;
    // Canvases draw in increasing order (equal orders in the order they came on); the highest is
    // hit first.
    int sortOrder = 0;
    // Menus and dialogs: arrow keys or a controller's D-pad move a focus between the buttons and
    // sliders, Return or the controller's A button presses the focused button. Off for a driving
    // HUD, whose arrows steer.
    bool navigable = false;
    // Window pixels kept clear along the edges (bottom left, top right): the canvas lays its
    // elements out in what is left, at the same scale. A banner's strip, a phone's notch.
    glm::vec2 insetMin{0.0f}, insetMax{0.0f};
    // The canvas also keeps clear of the window's notch and rounded corners (the input's safe
    // area); off for one whose picture should reach under them.
    bool keepsClearOfNotches = true;
    // The insets its elements are laid out within: its own, widened to the safe area.
    glm::vec2 clearMin() const;
    glm::vec2 clearMax() const;

    // Screen pixels per canvas unit for a window of `screenSize` pixels.
    float scaleFactorFor(glm::vec2 screenSize) const;
    // The same, for the window size the input reports.
    float scaleFactor() const;
    glm::vec2 screenSize() const;
    // The canvas's extent in canvas units.
    glm::vec2 sizeFor(glm::vec2 screenSize) const { return screenSize / scaleFactorFor(screenSize); }
    glm::vec2 size() const { return sizeFor(screenSize()); }

    // Canvases of `engine` that are on and not inside another canvas, in draw order.
    static std::vector<Canvas*> rootCanvases(const Engine& engine);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    std::uint64_t onOrder_ = 0;
};

}  // namespace engine::ui
