// AdClearance: keeps a screen's canvas clear of the ads showing over it: the banner's strip is
// taken off the canvas's edge, and the dialog cards it is given move and shrink beside the MRec.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/handle.h"

namespace engine::ui {
class Canvas;
class RectTransform;
struct Rect;
}  // namespace engine::ui

namespace game {

class AdClearance : public engine::Component {
public:
    // Cards placed in the middle of the canvas (a dialog's card, anchored and pivoted at the
    // centre of a parent that fills the canvas): each is moved to the largest space the MRec
    // leaves and scaled down, never up, to fit it.
    void addCard(engine::ui::RectTransform& card);

    // Space kept round a card, canvas units.
    static constexpr float kMargin = 12.0f;

    // The best place for a card of `card` canvas units in a canvas of `canvas` units with `ads`
    // (canvas units, same origin) covered: its centre and its scale.
    struct Fit {
        glm::vec2 centre{0.0f};
        float scale = 1.0f;
    };
    static Fit fit(glm::vec2 card, glm::vec2 canvas, const std::vector<engine::ui::Rect>& ads);

protected:
    void awake() override;
    void update() override;

private:
    engine::ui::Canvas* canvas_ = nullptr;
    std::vector<engine::Handle<engine::ui::RectTransform>> cards_;
};

}  // namespace game
