// Image: a coloured or sprite-drawn rectangle, whole, nine-sliced or partly filled (progress
// bars fill horizontally, the parking ring radially).
#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine::ui {

class Image : public Graphic {
public:
    enum class Type : std::uint8_t { Simple, Sliced, Filled };
    enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the top.
    // Radial360: where the sweep starts: 0 bottom, 1 right, 2 top, 3 left.
    enum FillOrigin : int { Left = 0, Right = 1, Bottom = 0, Top = 1 };
    enum RadialOrigin : int { RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

    Sprite sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;         // Simple: fit the sprite's shape inside the rectangle
    float pixelsPerUnitMultiplier = 1.0f;  // Sliced: larger makes the corners smaller

    // Always within 0..1 (a value outside is clamped, not-a-number reads as 0).
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);

    void populate(UiMeshBuilder& out, const ElementFrame& frame, const DrawContext& ctx) override;

private:
    void drawSimple(UiMeshBuilder& out, const ElementFrame& frame, TextureId tex, glm::vec4 c) const;
    void drawRound(UiMeshBuilder& out, const ElementFrame& frame, const Rect& r, TextureId tex, glm::vec4 c) const;
    void drawSliced(UiMeshBuilder& out, const ElementFrame& frame, TextureId tex, glm::vec4 c) const;
    void drawFilled(UiMeshBuilder& out, const ElementFrame& frame, TextureId tex, glm::vec4 c) const;
    // Whether a colour paints its art without letting anything under it through.
    static bool opaque(glm::vec4 c);
    float fillAmount_ = 1.0f;
};

}  // namespace engine::ui
