// Texts: the font is found, lines wrap at words, alignment puts the glyphs where it says, and the
// glyphs come from the atlas the draw list hands to the renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/ui/font.h"
#include "engine/ui/text.h"
#include "support/temp_folder.h"
#include "ui_fixture.h"

using engine::ui::Text;
using engine::ui::TextAnchor;

namespace {
// The box starts inside out, with min far above max, so the first vertex folded in sets both
// corners. A list without vertices leaves it that way, which is why callers should know something
// was drawn before they trust the numbers.
struct Box {
    glm::vec2 min{1e9f}, max{-1e9f};
};
// Takes in every vertex of the list, whatever element it came from, so a test measuring one text
// must have nothing else drawn.
Box boundsOf(const engine::ui::UiDrawList& list) {
    Box b;
    for (const auto& v : list.vertices) {
        b.min = glm::min(b.min, v.position);
        b.max = glm::max(b.max, v.position);
    }
    return b;
}
// Anchored to the canvas's bottom-left corner with the pivot in the middle, so `centre` is
// measured in canvas units from that corner.
Text& label(uitest::UiFixture& f, const std::string& s, glm::vec2 centre, glm::vec2 size) {
    auto& o = f.element("label", {0, 0}, {.5f, .5f}, centre, size);
    auto& t = o.addComponent<Text>();
    t.setText(s);
    return t;
}
}  // namespace

TEST(Fonts, BothFacesAreFoundAndDecodeUtf8) {
    EXPECT_FALSE(engine::ui::findFontFile(engine::ui::FontStyle::Regular).empty());
    EXPECT_FALSE(engine::ui::findFontFile(engine::ui::FontStyle::Bold).empty());
    EXPECT_NO_THROW(engine::ui::requireFonts());
    // Sequences of one, two and three bytes in a row give three code points.
    EXPECT_EQ(engine::ui::decodeUtf8("a\xC3\xA9\xE2\x82\xAC"), std::u32string(U"a\u00e9\u20ac"));
    // 0xFF can never occur in UTF-8: it becomes one replacement character, and decoding goes on at
    // the next byte, so the x survives.
    EXPECT_EQ(engine::ui::decodeUtf8("\xFFx"), std::u32string(U"\uFFFDx"));
}

TEST(Fonts, AreLookedForWhereTheEnvironmentSays) {
    const char* oldXdg = std::getenv("XDG_DATA_DIRS");
    // Copied before the first setenv, which may invalidate what getenv returned; afterwards the
    // old pointer is only tested for null.
    const std::string keep = oldXdg ? oldXdg : "";
    const testsupport::TempFolder noFonts("busgame-no-fonts");
    const auto& empty = noFonts.path();
    setenv("BUSGAME_FONT_DIR", empty.c_str(), 1);
    setenv("XDG_DATA_DIRS", empty.c_str(), 1);
    EXPECT_TRUE(engine::ui::findFontFile(engine::ui::FontStyle::Regular).empty());
    unsetenv("BUSGAME_FONT_DIR");
    // A variable that was unset is unset again rather than left as an empty string.
    if (oldXdg) setenv("XDG_DATA_DIRS", keep.c_str(), 1);
    else unsetenv("XDG_DATA_DIRS");
    const auto found = engine::ui::findFontFile(engine::ui::FontStyle::Bold);
    // Stops here because the next step needs the parent folder of a real path. Both variables are
    // already put back, so leaving early changes nothing for later tests.
    ASSERT_FALSE(found.empty());
    // A folder named by BUSGAME_FONT_DIR is looked in first.
    setenv("BUSGAME_FONT_DIR", found.parent_path().c_str(), 1);
    EXPECT_EQ(engine::ui::findFontFile(engine::ui::FontStyle::Bold), found);
    unsetenv("BUSGAME_FONT_DIR");
}

TEST(TextLayout, WrapsAtWordsAndCutsWordsLongerThanTheLine) {
    uitest::UiFixture f;
    // The zero size does no harm: layoutLines below is given its width and font size directly.
    Text& t = label(f, "", {0, 0}, {0, 0});
    t.fontSize = 20.0f;
    struct Case {
        const char* text;
        bool wrap;
        std::vector<std::u32string> lines;
    };
    // A newline breaks the line even with wrapping off, and an empty text still yields one empty
    // line, not none.
    const Case cases[] = {
        {"Park in the bay", true, {U"Park in the", U"bay"}},
        {"Park in the bay", false, {U"Park in the bay"}},
        {"one\ntwo", false, {U"one", U"two"}},
        {"Supercalifragilistic", true, {U"Supercalifrag", U"ilistic"}},
        {"", true, {U""}},
    };
    for (const Case& c : cases) {
        t.setText(c.text);
        t.wrap = c.wrap;
        std::vector<std::u32string> got;
        for (const auto& l : t.layoutLines(120.0f, 20.0f)) {
            got.push_back(l.chars);
            // Only wrapped lines are bound to the width; an unwrapped one may run past it.
            if (c.wrap) {
            EXPECT_LE(l.width, 120.0f + 1e-3f) << c.text;
        }
        }
        // The cut of the long word depends on the font's widths; only its shape is fixed.
        if (std::string(c.text) == "Supercalifragilistic") {
            // Must hold before the two pieces are indexed. Joined, they show the cut neither loses
            // nor adds a character.
            ASSERT_EQ(got.size(), 2u);
            EXPECT_EQ(got[0] + got[1], U"Supercalifragilistic");
        } else {
            EXPECT_EQ(got, c.lines) << c.text;
        }
    }
}

TEST(TextDraw, AlignmentPlacesTheGlyphsInTheRectangle) {
    struct Case {
        TextAnchor anchor;
        int col, row;  // 0 left/top, 1 centre, 2 right/bottom
    };
    const Case cases[] = {{TextAnchor::UpperLeft, 0, 0}, {TextAnchor::MiddleCenter, 1, 1},
                          {TextAnchor::LowerRight, 2, 2}};
    for (const Case& c : cases) {
        // A fresh fixture for each case keeps the previous label out of the measured bounds.
        uitest::UiFixture f;
        Text& t = label(f, "Cash 1500", {640, 360}, {400, 200});  // x 440..840, y 260..460
        t.fontSize = 32.0f;
        t.alignment = c.anchor;
        const auto& list = f.ui.buildDrawList({1280, 720});
        ASSERT_FALSE(list.vertices.empty());
        EXPECT_EQ(list.commands.front().texture, f.ui.glyphAtlas().texture().id);
        EXPECT_NE(list.texture(f.ui.glyphAtlas().texture().id), nullptr);
        const Box b = boundsOf(list);
        EXPECT_GE(b.min.x, 440.0f);
        EXPECT_LE(b.max.x, 840.0f);
        EXPECT_GE(b.min.y, 260.0f);
        EXPECT_LE(b.max.y, 460.0f);
        const float midX = (b.min.x + b.max.x) * 0.5f, midY = (b.min.y + b.max.y) * 0.5f;
        if (c.col == 0) {
            EXPECT_LT(b.min.x, 445.0f);
        }
        if (c.col == 1) {
            EXPECT_NEAR(midX, 640.0f, 3.0f);
        }
        if (c.col == 2) {
            EXPECT_GT(b.max.x, 835.0f);
        }
        if (c.row == 0) {
            // The y axis points up, so text at the top has its max y near 460.
            EXPECT_GT(b.max.y, 440.0f);
        }
        if (c.row == 1) {
            EXPECT_NEAR(midY, 360.0f, 6.0f);
        }
        if (c.row == 2) {
            EXPECT_LT(b.min.y, 275.0f);
        }
        // Upright text lands on whole pixels.
        for (const auto& v : list.vertices) EXPECT_EQ(v.position, glm::round(v.position));
    }
}

TEST(TextDraw, GlyphsScaleWithTheCanvasAndBestFitShrinksToFit) {
    uitest::UiFixture f;
    Text& t = label(f, "SPEED", {200, 200}, {300, 100});
    t.fontSize = 40.0f;
    const Box small = boundsOf(f.ui.buildDrawList({1280, 720}));
    f.engine.input().screenSize = {2560, 1440};
    const Box big = boundsOf(f.ui.buildDrawList({2560, 1440}));
    EXPECT_NEAR((big.max.x - big.min.x) / (small.max.x - small.min.x), 2.0f, 0.05f);

    t.setText("A much longer objective text that cannot fit at this size");
    t.bestFit = true;
    t.minSize = 8.0f;
    EXPECT_LT(t.fittedSize({300, 100}), 40.0f);
    EXPECT_GE(t.fittedSize({300, 100}), 8.0f);
    // Line height grows in proportion to size, so it is measured at 64 and scaled. If it were 80
    // there, a fitted size of 16 would give lines of 20, and five of them would fill the height of
    // 100.
    float lineH = engine::ui::fontMetrics(t.font, 64).lineHeight() / 64.0f * t.fittedSize({300, 100});
    EXPECT_LE(t.layoutLines(300, t.fittedSize({300, 100})).size() * lineH, 100.0f + 1e-3f);
}

TEST(TextDraw, AFullGlyphAtlasStartsOverAndStillDrawsTheFrame) {
    uitest::UiFixture f;
    // Many large sizes at once overflow a 1024 atlas; the frame must still come out whole.
    std::string all;
    // Begins after the space, which has no ink, so each of the 94 characters should give one quad.
    for (char c = '!'; c <= '~'; ++c) all += c;
    for (int i = 0; i < 6; ++i) {
        Text& t = label(f, all, {640, 100.0f + i * 100.0f}, {4000, 100});
        t.wrap = false;
        t.fontSize = 60.0f + i * 8.0f;
    }
    const auto& list = f.ui.buildDrawList({1280, 720});
    EXPECT_FALSE(f.ui.glyphAtlas().full());
    size_t quads = list.vertices.size() / 4;
    // Six labels of 94 characters make 564 quads, four vertices each. A glyph dropped when the
    // atlas restarts would lower the count.
    EXPECT_EQ(quads, 6u * (all.size()));
}
