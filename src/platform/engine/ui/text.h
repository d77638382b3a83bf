// Text: a string drawn with the game's font inside the element's rectangle, aligned, wrapped
// at word boundaries, optionally shrunk to fit, with an optional shadow and outline for
// readability over the 3-D scene.
#pragma once

#include <string>
#include <string_view>

#include "engine/ui/font.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

enum class TextAnchor : std::uint8_t {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
public:
    Text();

    FontStyle font = FontStyle::Regular;
    float fontSize = 32.0f;  // the em size in canvas units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;          // break lines at word boundaries to fit the width
    float lineSpacing = 1.0f;  // times the font's line height
    // Shrink from fontSize down to minSize until the text fits the rectangle.
    bool bestFit = false;
    float minSize = 10.0f;
    // Drawn behind the letters when their alpha is above 0; offsets and width in canvas units.
    glm::vec4 shadowColour{0.0f, 0.0f, 0.0f, 0.0f};
    glm::vec2 shadowOffset{2.0f, -2.0f};
    glm::vec4 outlineColour{0.0f, 0.0f, 0.0f, 0.0f};
    float outlineWidth = 1.5f;

    const std::string& text() const { return text_; }
    void setText(std::string s) { text_ = std::move(s); }
    void append(std::string_view s) { text_ += s; }

    void populate(UiMeshBuilder& out, const ElementFrame& frame, const DrawContext& ctx) override;

    // A laid-out line, for tests and measuring: its glyphs' pen positions in canvas units.
    struct Line {
        std::u32string chars;
        float width = 0.0f;
    };
    // Lines as they would be drawn in a rectangle `width` canvas units wide at `size`.
    std::vector<Line> layoutLines(float width, float size) const;
    // The size bestFit settles on for a rectangle of `box` canvas units.
    float fittedSize(glm::vec2 box) const;

private:
    const std::vector<Line>& cachedLines(float width, float size) const;
    std::string text_;
    // The last layout: texts change rarely but draw every frame.
    struct Cache {
        std::string text;
        float width = -1.0f, size = -1.0f;
        FontStyle font = FontStyle::Regular;
        bool wrap = false;
        std::vector<Line> lines;
        // bestFit's answer and what it was for
        std::string fitText;
        glm::vec2 fitBox{-1.0f};
        float fitFrom = -1.0f, fitMin = -1.0f, fitSpacing = -1.0f, fitSize = 0.0f;
        FontStyle fitFont = FontStyle::Regular;
        bool fitWrap = false;
    };
    mutable Cache cache_;
};

}  // namespace engine::ui
