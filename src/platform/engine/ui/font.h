// Fonts: the game's TrueType faces, found on the system at run time, and the glyph atlas that
// text draws from (glyphs are rasterised at the exact pixel size they are shown at).
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/ui_draw_list.h"

namespace engine::ui {

enum class FontStyle : std::uint8_t { Regular, Bold };

// The font files are missing: the message names the files, where they were looked for and the
// package that brings them.
class FontMissingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where the face's file is: $BUSGAME_FONT_DIR first, then the usual system font folders. Empty
// when it is nowhere.
std::filesystem::path findFontFile(FontStyle style);
// Loads both faces now (they load on first use otherwise); throws FontMissingError.
void requireFonts();

// Vertical metrics at a pixel size (ascent up, descent down and negative, as in the font).
struct FontMetrics {
    float ascent = 0.0f;
    float descent = 0.0f;
    float lineGap = 0.0f;
    float lineHeight() const { return ascent - descent + lineGap; }
};
FontMetrics fontMetrics(FontStyle style, int pixelSize);

// A glyph's index in its face (0 for a missing one) and its advance and kerning, in pixels.
int glyphIndex(FontStyle style, char32_t codepoint);
float glyphAdvance(FontStyle style, int pixelSize, int glyph);
float kerning(FontStyle style, int pixelSize, int leftGlyph, int rightGlyph);

// Decodes UTF-8; malformed bytes come out as U+FFFD.
std::u32string decodeUtf8(std::string_view text);

class GlyphAtlas {
public:
    struct Glyph {
        glm::vec2 uvMin{0.0f}, uvMax{0.0f};  // uvMin at the bitmap's top-left corner
        glm::ivec2 size{0};                  // bitmap size in pixels; 0 for blanks
        glm::ivec2 offset{0};                // bitmap's top-left corner from the pen, y down
        float advance = 0.0f;
    };

    explicit GlyphAtlas(int size = 1024);
    // The glyph at `pixelSize`, rasterised on first use; null when the atlas is full (clear()
    // it and lay the frame out again).
    const Glyph* glyph(FontStyle style, int pixelSize, int glyphIndex);
    void clear();
    // Doubles the atlas (up to 4096 texels a side) and clears it.
    void grow();
    bool full() const { return full_; }
    const UiTexture& texture() const { return texture_; }

private:
    bool place(glm::ivec2 size, glm::ivec2& at);
    UiTexture texture_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool full_ = false;
};

}  // namespace engine::ui
