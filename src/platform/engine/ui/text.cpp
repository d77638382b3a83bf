// Text layout (greedy word wrap, kerning, alignment) in canvas units and its glyph quads. Glyphs
// are rasterised at the size they cover on the screen and snapped to whole pixels when the text
// is upright and unscaled, so small labels stay sharp.
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {
// Layout measures at a fixed pixel size and scales: line breaks then do not hop about as the
// window is resized.
constexpr int kMeasurePx = 64;

struct Measure {
    FontStyle style;
    float unitsPerPx;  // canvas units per measuring pixel
    float advance(char32_t prev, char32_t c) const {
        const int g = glyphIndex(style, c);
        float a = glyphAdvance(style, kMeasurePx, g);
        if (prev) a += kerning(style, kMeasurePx, glyphIndex(style, prev), g);
        return a * unitsPerPx;
    }
    float width(const std::u32string& s) const {
        float w = 0.0f;
        char32_t prev = 0;
        for (char32_t c : s) {
            w += advance(prev, c);
            prev = c;
        }
        return w;
    }
};
}  // namespace

Text::Text() { raycastTarget = false; }  // labels never swallow a press meant for their button

std::vector<Text::Line> Text::layoutLines(float width, float size) const {
    const Measure m{font, size / kMeasurePx};
    std::vector<Line> lines;
    const std::u32string all = decodeUtf8(text_);
    size_t from = 0;
    while (from <= all.size()) {
        const size_t nl = std::min(all.find(U'\n', from), all.size());
        const std::u32string para = all.substr(from, nl - from);
        from = nl + 1;
        if (!wrap || width <= 0.0f) {
            lines.push_back({para, m.width(para)});
            if (nl == all.size()) break;
            continue;
        }
        // Greedy: add words while they fit; a word longer than the line is cut by characters.
        std::u32string line;
        size_t i = 0;
        while (i < para.size()) {
            size_t j = i;
            while (j < para.size() && para[j] != U' ') ++j;
            const std::u32string word = para.substr(i, j - i);
            const std::u32string candidate = line.empty() ? word : line + U' ' + word;
            if (m.width(candidate) <= width + 1e-3f || line.empty()) {
                if (!line.empty() || m.width(word) <= width + 1e-3f) {
                    line = candidate;
                } else {
                    // A single word wider than the line: cut it where it stops fitting.
                    std::u32string piece;
                    for (char32_t c : word) {
                        if (!piece.empty() && m.width(piece + c) > width) {
                            lines.push_back({piece, m.width(piece)});
                            piece.clear();
                        }
                        piece += c;
                    }
                    line = piece;
                }
            } else {
                lines.push_back({line, m.width(line)});
                line.clear();
                continue;  // the same word starts the next line
            }
            i = j;
            while (i < para.size() && para[i] == U' ') ++i;
        }
        lines.push_back({line, m.width(line)});
        if (nl == all.size()) break;
    }
    return lines;
}

const std::vector<Text::Line>& Text::cachedLines(float width, float size) const {
    Cache& c = cache_;
    if (c.text != text_ || c.width != width || c.size != size || c.font != font || c.wrap != wrap) {
        c.lines = layoutLines(width, size);
        c.text = text_;
        c.width = width;
        c.size = size;
        c.font = font;
        c.wrap = wrap;
    }
    return c.lines;
}

float Text::fittedSize(glm::vec2 box) const {
    if (!bestFit) return fontSize;
    Cache& c = cache_;
    if (c.fitText == text_ && c.fitBox == box && c.fitFrom == fontSize && c.fitMin == minSize &&
        c.fitSpacing == lineSpacing && c.fitFont == font && c.fitWrap == wrap)
        return c.fitSize;
    const FontMetrics fm = fontMetrics(font, kMeasurePx);
    float size = fontSize;
    // Shrinking in small steps from the top: the first size that fits is the largest.
    while (size > minSize) {
        const auto lines = layoutLines(box.x, size);
        const float lineH = fm.lineHeight() * (size / kMeasurePx) * lineSpacing;
        float widest = 0.0f;
        for (const auto& l : lines) widest = std::max(widest, l.width);
        if (lines.size() * lineH <= box.y + 1e-3f && widest <= box.x + 1e-3f) break;
        size = std::max(minSize, size - std::max(1.0f, size * 0.05f));
    }
    c.fitText = text_;
    c.fitBox = box;
    c.fitFrom = fontSize;
    c.fitMin = minSize;
    c.fitSpacing = lineSpacing;
    c.fitFont = font;
    c.fitWrap = wrap;
    c.fitSize = size;
    return size;
}

void Text::populate(UiMeshBuilder& out, const ElementFrame& frame, const DrawContext& ctx) {
    if (text_.empty() || !ctx.glyphs) return;
    const Rect& r = frame.rect;
    // Round the size to whole screen pixels first, so that one rasterised pixel is one screen
    // pixel and layout and drawing agree exactly.
    const float scale = ctx.canvasScale > 0.0f ? ctx.canvasScale : 1.0f;
    const int px = std::max(1, static_cast<int>(std::lround(fittedSize(r.size) * scale)));
    const float size = px / scale;
    const float unitsPerPx = 1.0f / scale;
    const FontMetrics fm = fontMetrics(font, px);
    const float lineH = fm.lineHeight() * unitsPerPx * lineSpacing;
    const auto& lines = cachedLines(r.size.x, size);

    const int a = static_cast<int>(alignment);
    const int col = a % 3, row = a / 3;
    const float blockH = lines.size() * lineH - fm.lineGap * unitsPerPx * lineSpacing;
    float top = r.max().y;
    if (row == 1) top = r.center().y + blockH * 0.5f;
    if (row == 2) top = r.min.y + blockH;

    // Upright and unscaled (one screen pixel per rasterised pixel): snap to the pixel grid.
    const glm::vec2 axisX = frame.toScreen.m[0] * unitsPerPx, axisY = frame.toScreen.m[1] * unitsPerPx;
    const bool snap = std::abs(axisX.x - 1.0f) < 0.01f && std::abs(axisY.y - 1.0f) < 0.01f &&
                      std::abs(axisX.y) < 1e-4f && std::abs(axisY.x) < 1e-4f;

    const TextureId atlasId = ctx.glyphs->texture().id;
    auto drawPass = [&](glm::vec2 offsetUnits, glm::vec4 passColour) {
        if (passColour.a <= 0.0f) return;
        for (size_t li = 0; li < lines.size(); ++li) {
            const Line& line = lines[li];
            const float lineW = line.width;
            float x = r.min.x;
            if (col == 1) x = r.center().x - lineW * 0.5f;
            if (col == 2) x = r.max().x - lineW;
            const float baseline = top - fm.ascent * unitsPerPx - li * lineH;
            glm::vec2 origin = frame.toScreen.apply(glm::vec2(x, baseline) + offsetUnits);
            if (snap) origin = glm::round(origin);
            float pen = 0.0f;  // in rasterised pixels along the line
            int prev = -1;
            for (char32_t c : line.chars) {
                const int g = glyphIndex(font, c);
                if (prev >= 0) pen += kerning(font, px, prev, g);
                prev = g;
                const GlyphAtlas::Glyph* gl = ctx.glyphs->glyph(font, px, g);
                if (!gl) return;  // atlas full: the system clears it and lays out again
                if (gl->size.x > 0) {
                    // Glyph box in rasterised pixels from the line origin, y up.
                    const float gx0 = std::round(pen) + gl->offset.x, gx1 = gx0 + gl->size.x;
                    const float gy1 = static_cast<float>(-gl->offset.y), gy0 = gy1 - gl->size.y;
                    glm::vec2 pos[4];
                    const glm::vec2 box[4] = {{gx0, gy0}, {gx0, gy1}, {gx1, gy1}, {gx1, gy0}};
                    for (int k = 0; k < 4; ++k)
                        pos[k] = snap ? origin + box[k] : origin + frame.toScreen.m * (box[k] * unitsPerPx);
                    const glm::vec2 uv[4] = {{gl->uvMin.x, gl->uvMax.y},
                                             gl->uvMin,
                                             {gl->uvMax.x, gl->uvMin.y},
                                             gl->uvMax};
                    out.quad(atlasId, pos, uv, passColour);
                }
                pen += gl->advance;
            }
        }
    };
    const glm::vec4 tintMul = tint;
    if (outlineColour.a > 0.0f && outlineWidth > 0.0f) {
        const float w = outlineWidth;
        for (glm::vec2 d : {glm::vec2(-w, 0), glm::vec2(w, 0), glm::vec2(0, -w), glm::vec2(0, w),
                            glm::vec2(-w, -w) * 0.7071f, glm::vec2(w, w) * 0.7071f, glm::vec2(-w, w) * 0.7071f,
                            glm::vec2(w, -w) * 0.7071f})
            drawPass(d, outlineColour * tintMul);
    }
    if (shadowColour.a > 0.0f) drawPass(shadowOffset, shadowColour * tintMul);
    drawPass({0.0f, 0.0f}, drawColour());
}

}  // namespace engine::ui
