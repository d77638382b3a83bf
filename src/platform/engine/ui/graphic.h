// Graphic: what every drawn UI element shares (colour, whether it takes pointer hits) and the
// builder that turns elements into the renderer's draw list.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_list.h"

namespace engine::ui {

class GlyphAtlas;

// Appends screen-space triangles to a draw list, merging runs that use the same texture.
class UiMeshBuilder {
public:
    // Textures named by the list are kept alive in `keep` until the next build.
    UiMeshBuilder(UiDrawList& list, std::vector<std::shared_ptr<const UiTexture>>& keep) : list_(list), keep_(keep) {}
    // Lists a texture the following triangles sample (once per texture).
    void useTexture(const std::shared_ptr<const UiTexture>& texture);
    // Corners in order around the quad (bottom left, top left, top right, bottom right).
    void quad(TextureId texture, const glm::vec2 (&pos)[4], const glm::vec2 (&uv)[4], glm::vec4 colour);
    // A polygon that every ray from its first point crosses once (a pie slice), as a fan.
    void fan(TextureId texture, const std::vector<glm::vec2>& pos, const std::vector<glm::vec2>& uv,
             glm::vec4 colour);
    // A convex polygon on screen that is painted wholly opaque: added to the list's covers, its
    // edges moved kCoverInset pixels inwards (nothing when too little is left).
    void cover(const std::vector<glm::vec2>& polygon);
    static constexpr float kCoverInset = 4.0f;

private:
    void use(TextureId texture, std::uint32_t indices);
    UiDrawList& list_;
    std::vector<std::shared_ptr<const UiTexture>>& keep_;
};

// What a graphic may need while it draws.
struct DrawContext {
    float canvasScale = 1.0f;  // screen pixels per canvas unit of the canvas it is on
    GlyphAtlas* glyphs = nullptr;
};

enum class HitShape : std::uint8_t { Rectangle, Ellipse };

class Graphic : public Component {
public:
    glm::vec4 colour{1.0f};
    // Takes pointer hits: the front-most target under a pointer gets the event (or its nearest
    // ancestor that handles it). Plain decoration should say false.
    bool raycastTarget = true;
    HitShape hitShape = HitShape::Rectangle;

    // A multiplier a control applies on top of `colour` (pressed, disabled); 1 leaves it alone.
    glm::vec4 tint{1.0f};
    glm::vec4 drawColour() const { return colour * tint; }

    // Appends this element's triangles; `frame` places its rectangle on the screen.
    virtual void populate(UiMeshBuilder& out, const ElementFrame& frame, const DrawContext& ctx) = 0;
    // Whether a point given in the element's own frame hits it.
    bool hits(const Rect& rect, glm::vec2 local) const;
};

}  // namespace engine::ui
