// Images: the fill amount is clamped, and filled images cover the share of their rectangle that
// the fill says, in the draw list the renderer gets.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ui_fixture.h"

using engine::ui::Image;

namespace {
// Area covered by the triangles of the list, in screen pixels.
float coveredArea(const engine::ui::UiDrawList& list) {
    float area = 0.0f;
    for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
        const glm::vec2 a = list.vertices[list.indices[i]].position;
        const glm::vec2 b = list.vertices[list.indices[i + 1]].position;
        const glm::vec2 c = list.vertices[list.indices[i + 2]].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}
}  // namespace

TEST(ImageFill, AmountIsClampedToZeroToOne) {
    uitest::UiFixture f;
    Image& img = f.image("bar", {100, 100}, {100, 20});
    const std::pair<float, float> cases[] = {{0.4f, 0.4f}, {1.5f, 1.0f}, {-0.2f, 0.0f}, {1.0f, 1.0f},
                                             {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                                             {std::numeric_limits<float>::infinity(), 1.0f}};
    for (auto [in, want] : cases) {
        img.setFillAmount(in);
        EXPECT_EQ(img.fillAmount(), want) << "set " << in;
    }
}

TEST(ImageFill, FilledImagesCoverTheirShareOfTheRectangle) {
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        float share;
    };
    // Radial fills at multiples of an eighth cover exactly that share of the square.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, Image::Left, 0.25f, 0.25f},
        {Image::FillMethod::Horizontal, Image::Right, 0.6f, 0.6f},
        {Image::FillMethod::Vertical, Image::Bottom, 0.5f, 0.5f},
        {Image::FillMethod::Radial360, Image::RadialTop, 0.125f, 0.125f},
        {Image::FillMethod::Radial360, Image::RadialTop, 0.5f, 0.5f},
        {Image::FillMethod::Radial360, Image::RadialBottom, 0.75f, 0.75f},
        {Image::FillMethod::Radial360, Image::RadialLeft, 1.0f, 1.0f},
        {Image::FillMethod::Radial360, Image::RadialTop, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        uitest::UiFixture f;
        Image& img = f.image("ring", {640, 360}, {200, 200});
        img.type = Image::Type::Filled;
        img.fillMethod = c.method;
        img.fillOrigin = c.origin;
        img.setFillAmount(c.amount);
        const auto& list = f.ui.buildDrawList({1280, 720});
        EXPECT_NEAR(coveredArea(list), 200.0f * 200.0f * c.share, 1.0f)
            << "method " << int(c.method) << " origin " << c.origin << " amount " << c.amount;
    }
}

TEST(ImageFill, HorizontalFillFromTheLeftKeepsTheLeftEdgeAndRadialClockwiseStartsRight) {
    uitest::UiFixture f;
    Image& bar = f.image("bar", {200, 100}, {200, 20});  // x from 100 to 300
    bar.type = Image::Type::Filled;
    bar.setFillAmount(0.25f);
    const auto& list = f.ui.buildDrawList({1280, 720});
    float minX = 1e9f, maxX = -1e9f;
    for (const auto& v : list.vertices) minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
    EXPECT_FLOAT_EQ(minX, 100.0f);
    EXPECT_FLOAT_EQ(maxX, 150.0f);

    // A quarter of a ring from the top, clockwise, lies in the top-right quadrant.
    bar.object().setActive(false);
    Image& ring = f.image("ring", {640, 360}, {200, 200});
    ring.type = Image::Type::Filled;
    ring.fillMethod = Image::FillMethod::Radial360;
    ring.fillOrigin = Image::RadialTop;
    ring.setFillAmount(0.25f);
    const auto& l2 = f.ui.buildDrawList({1280, 720});
    ASSERT_FALSE(l2.vertices.empty());
    for (const auto& v : l2.vertices) {
        EXPECT_GE(v.position.x, 640.0f - 1e-3f);
        EXPECT_GE(v.position.y, 360.0f - 1e-3f);
    }
}

TEST(ImageDraw, BackToFrontInHierarchyOrderAndHiddenOnesLeftOut) {
    uitest::UiFixture f;
    Image& back = f.image("back", {100, 100}, {10, 10});
    back.colour = {1, 0, 0, 1};
    Image& front = f.image("front", {100, 100}, {10, 10});
    front.colour = {0, 1, 0, 1};
    Image& child = f.image("child", {0, 0}, {4, 4}, &back.object());
    child.colour = {0, 0, 1, 1};
    Image& hidden = f.image("hidden", {100, 100}, {10, 10});
    hidden.colour = {1, 1, 1, 1};
    hidden.object().setActive(false);
    Image& clear = f.image("clear", {100, 100}, {10, 10});
    clear.colour = {1, 1, 1, 0};  // invisible: nothing to draw
    const auto& list = f.ui.buildDrawList({1280, 720});
    ASSERT_EQ(list.vertices.size(), 12u);
    EXPECT_EQ(list.vertices[0].colour, back.colour);   // parent first
    EXPECT_EQ(list.vertices[4].colour, child.colour);  // then its children
    EXPECT_EQ(list.vertices[8].colour, front.colour);  // then later siblings
    // Untextured quads in a row share one draw call.
    EXPECT_EQ(list.commands.size(), 1u);
}

TEST(ImageDraw, SlicedSpritesKeepTheirCornersAtAnySize) {
    uitest::UiFixture f;
    Image& panel = f.image("panel", {640, 360}, {400, 100});
    panel.sprite = engine::ui::roundedRectSprite(12.0f, 1.0f);
    panel.type = Image::Type::Sliced;
    const auto& list = f.ui.buildDrawList({1280, 720});
    EXPECT_EQ(list.vertices.size(), 9u * 4u);
    ASSERT_NE(list.texture(panel.sprite.texture->id), nullptr);
    // The bottom-left corner piece is as wide as the border, whatever the panel's width.
    EXPECT_FLOAT_EQ(list.vertices[3].position.x - list.vertices[0].position.x, panel.sprite.border.x);
}

// A disc or ring is drawn over its outline, not its whole square: every texel it shows lies in
// the triangles drawn, and the transparent corners (and a ring's hole) are not shaded.
TEST(ImageDraw, RoundSpritesCoverWhatTheyShowAndLeaveTheirCornersOut) {
    struct Case {
        const char* name;
        engine::ui::Sprite sprite;
        float mostOfTheSquare;
    };
    const Case cases[] = {{"disc", engine::ui::discSprite(128), 0.86f}, {"ring", engine::ui::ringSprite(128, 0.3f), 0.60f}};
    for (const Case& c : cases) {
        uitest::UiFixture f;
        Image& img = f.image(c.name, {640, 360}, {200, 200});
        img.sprite = c.sprite;
        const auto& list = f.ui.buildDrawList({1280, 720});
        EXPECT_LT(coveredArea(list), 200.0f * 200.0f * c.mostOfTheSquare) << c.name;
        const auto inside = [&](glm::vec2 p) {
            for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
                const glm::vec2 a = list.vertices[list.indices[i]].position, b = list.vertices[list.indices[i + 1]].position,
                                d = list.vertices[list.indices[i + 2]].position;
                const auto side = [](glm::vec2 u, glm::vec2 v, glm::vec2 q) { return (v.x - u.x) * (q.y - u.y) - (v.y - u.y) * (q.x - u.x); };
                const float s1 = side(a, b, p), s2 = side(b, d, p), s3 = side(d, a, p);
                if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) return true;
            }
            return false;
        };
        const engine::ui::UiTexture& t = *c.sprite.texture;
        int shown = 0, missed = 0;
        for (int y = 0; y < t.height; ++y)
            for (int x = 0; x < t.width; ++x) {
                if (t.pixels[static_cast<size_t>(y * t.width + x) * 4 + 3] == 0) continue;
                ++shown;
                // The texel's centre on screen: texture rows run down, the screen's y up.
                const glm::vec2 fr((x + 0.5f) / t.width, 1.0f - (y + 0.5f) / t.height);
                missed += !inside(glm::vec2(540, 260) + fr * 200.0f);
            }
        EXPECT_GT(shown, 1000) << c.name;
        EXPECT_EQ(missed, 0) << c.name;
    }
}

// An opaque image tells the renderer what it hides: its covers lie where every texel it shows there
// (and its filtered neighbours) is opaque, kept clear of the edges, and take most of the image.
TEST(ImageDraw, OpaqueImagesCoverOnlyWhatTheyPaintWhollyOpaque) {
    struct Case {
        const char* name;
        engine::ui::Sprite sprite;
        Image::Type type;
        glm::vec2 size;
        float alpha;
        float leastShare;  // of the image's rectangle that its covers take; 0: none at all
    };
    const Case cases[] = {
        {"plain quad", {}, Image::Type::Simple, {120, 80}, 1.0f, 0.80f},
        {"disc", engine::ui::discSprite(128), Image::Type::Simple, {130, 130}, 1.0f, 0.50f},
        {"small disc", engine::ui::discSprite(32), Image::Type::Simple, {40, 40}, 1.0f, 0.25f},
        {"rounded panel", engine::ui::roundedRectSprite(22.0f, 2.0f), Image::Type::Sliced, {130, 170}, 1.0f, 0.80f},
        {"see-through panel", engine::ui::roundedRectSprite(22.0f, 2.0f), Image::Type::Sliced, {130, 170}, 0.92f, 0.0f},
        {"ring", engine::ui::ringSprite(128, 0.3f), Image::Type::Simple, {130, 130}, 1.0f, 0.0f},
        {"filled bar", {}, Image::Type::Filled, {120, 20}, 1.0f, 0.0f},
        {"narrower than the inset", {}, Image::Type::Simple, {6, 40}, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        uitest::UiFixture f;
        Image& img = f.image(c.name, {640, 360}, c.size);
        img.sprite = c.sprite;
        img.type = c.type;
        img.colour.a = c.alpha;
        const auto& list = f.ui.buildDrawList({1280, 720});
        ASSERT_EQ(list.covers.size() % 3, 0u) << c.name;
        float area = 0.0f;
        for (size_t i = 0; i < list.covers.size(); i += 3) {
            const glm::vec2 a = list.covers[i], b = list.covers[i + 1], d = list.covers[i + 2];
            area += std::abs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        if (c.leastShare == 0.0f) {
            EXPECT_TRUE(list.covers.empty()) << c.name;
            continue;
        }
        EXPECT_GT(area, c.size.x * c.size.y * c.leastShare) << c.name;
        const glm::vec2 lo = glm::vec2(640, 360) - c.size * 0.5f;
        const auto inCover = [&](glm::vec2 p) {
            for (size_t i = 0; i < list.covers.size(); i += 3) {
                const auto side = [](glm::vec2 u, glm::vec2 v, glm::vec2 q) { return (v.x - u.x) * (q.y - u.y) - (v.y - u.y) * (q.x - u.x); };
                const glm::vec2 a = list.covers[i], b = list.covers[i + 1], d = list.covers[i + 2];
                const float s1 = side(a, b, p), s2 = side(b, d, p), s3 = side(d, a, p);
                if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) return true;
            }
            return false;
        };
        // Every screen pixel a cover takes is the image's own, a few pixels from its edge, and
        // (for art) shows opaque texels all round: the sliced panel's corners are its sprite's.
        int wrong = 0;
        for (float y = lo.y - 2; y < lo.y + c.size.y + 2; y += 1.0f)
            for (float x = lo.x - 2; x < lo.x + c.size.x + 2; x += 1.0f) {
                const glm::vec2 p(x + 0.5f, y + 0.5f);
                if (!inCover(p)) continue;
                const glm::vec2 local = p - lo;
                if (glm::any(glm::lessThan(local, glm::vec2(3.0f))) || glm::any(glm::greaterThan(local, c.size - 3.0f))) {
                    ++wrong;
                    continue;
                }
                if (!c.sprite.valid()) continue;
                const engine::ui::UiTexture& t = *c.sprite.texture;
                // Where the pixel falls in the texture: stretched, or nine-sliced by its corners.
                glm::vec2 texel;
                if (c.type == Image::Type::Sliced) {
                    const float b = c.sprite.border.x, ppu = c.sprite.pixelsPerUnit, units = b / ppu;
                    const auto axis = [&](float v, float size, float texels) {
                        if (v < units) return v * ppu;
                        if (v > size - units) return texels - (size - v) * ppu;
                        return texels * 0.5f;  // the stretched middle is one column of the sprite
                    };
                    texel = {axis(local.x, c.size.x, t.width), axis(c.size.y - local.y, c.size.y, t.height)};
                } else {
                    texel = {local.x / c.size.x * t.width, (1.0f - local.y / c.size.y) * t.height};
                }
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int tx = std::clamp(static_cast<int>(texel.x) + dx, 0, t.width - 1);
                        const int ty = std::clamp(static_cast<int>(texel.y) + dy, 0, t.height - 1);
                        if (t.pixels[static_cast<size_t>(ty * t.width + tx) * 4 + 3] != 255) ++wrong;
                    }
            }
        EXPECT_EQ(wrong, 0) << c.name;
    }
}
