// Image geometry: whole, nine-sliced, and filled (linear or as a pie slice of the rectangle).
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {
constexpr float kTwoPi = 6.28318530718f;

// Texture coordinates of a point of the rectangle, 0..1 across it from the bottom-left corner:
// the sprite's top row sits at the rectangle's top edge.
glm::vec2 spriteUv(const Sprite& s, glm::vec2 f) {
    return {s.uvMin.x + (s.uvMax.x - s.uvMin.x) * f.x, s.uvMax.y - (s.uvMax.y - s.uvMin.y) * f.y};
}
}  // namespace

void Image::setFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::populate(UiMeshBuilder& out, const ElementFrame& frame, const DrawContext&) {
    const TextureId tex = sprite.valid() ? sprite.texture->id : kNoTexture;
    const glm::vec4 c = drawColour();
    if (c.a <= 0.0f) return;
    if (sprite.valid()) out.useTexture(sprite.texture);
    switch (type) {
        case Type::Simple: drawSimple(out, frame, tex, c); break;
        case Type::Sliced:
            if (sprite.valid() && sprite.border != glm::vec4(0.0f)) drawSliced(out, frame, tex, c);
            else drawSimple(out, frame, tex, c);
            break;
        case Type::Filled: drawFilled(out, frame, tex, c); break;
    }
}

void Image::drawSimple(UiMeshBuilder& out, const ElementFrame& frame, TextureId tex, glm::vec4 c) const {
    Rect r = frame.rect;
    if (preserveAspect && sprite.valid()) {
        const glm::vec2 s = sprite.sizeInTexels();
        if (s.x > 0 && s.y > 0 && r.size.x > 0 && r.size.y > 0) {
            const float k = std::min(r.size.x / s.x, r.size.y / s.y);
            const glm::vec2 fit = s * k;
            r.min += (r.size - fit) * 0.5f;
            r.size = fit;
        }
    }
    if (sprite.valid() && sprite.roundOutline > 0.0f) {
        drawRound(out, frame, r, tex, c);
        return;
    }
    const glm::vec2 pos[4] = {frame.toScreen.apply(r.min), frame.toScreen.apply({r.min.x, r.max().y}),
                              frame.toScreen.apply(r.max()), frame.toScreen.apply({r.max().x, r.min.y})};
    const glm::vec2 uv[4] = {spriteUv(sprite, {0, 0}), spriteUv(sprite, {0, 1}), spriteUv(sprite, {1, 1}),
                             spriteUv(sprite, {1, 0})};
    out.quad(tex, pos, uv, c);
    if (!sprite.valid() && opaque(c)) out.cover({pos[0], pos[1], pos[2], pos[3]});
}

bool Image::opaque(glm::vec4 c) { return c.a >= 1.0f; }

void Image::drawRound(UiMeshBuilder& out, const ElementFrame& frame, const Rect& r, TextureId tex, glm::vec4 c) const {
    // The rectangle with its corners cut along the outline circle's tangents at 45 degrees, and an
    // octagon inside the hole; corners at 22.5 degrees and every 45 from there.
    const float cut = std::min(1.0f, sprite.roundOutline * std::sqrt(2.0f) - 1.0f);
    const glm::vec2 outer[8] = {{1, cut}, {cut, 1}, {-cut, 1}, {-1, cut}, {-1, -cut}, {-cut, -1}, {cut, -1}, {1, -cut}};
    auto place = [&](glm::vec2 p, glm::vec2& pos, glm::vec2& uv) {
        const glm::vec2 f = p * 0.5f + 0.5f;  // 0..1 across the rectangle from its bottom-left corner
        pos = frame.toScreen.apply(r.min + r.size * f);
        uv = spriteUv(sprite, f);
    };
    if (sprite.roundHole <= 0.0f) {
        std::vector<glm::vec2> pos(8), uv(8);
        for (int i = 0; i < 8; ++i) place(outer[i], pos[i], uv[i]);
        out.fan(tex, pos, uv, c);
        if (sprite.solidRadius > 0.0f && opaque(c)) {
            // An octagon with its corners on the opaque disc lies inside it.
            glm::vec2 ignored;
            for (int i = 0; i < 8; ++i) {
                const float a = kTwoPi / 8.0f * static_cast<float>(i);
                place(glm::vec2(std::cos(a), std::sin(a)) * sprite.solidRadius, pos[i], ignored);
            }
            out.cover(pos);
        }
        return;
    }
    for (int i = 0; i < 8; ++i) {
        const int j = (i + 1) % 8;
        const float a = kTwoPi / 16.0f * static_cast<float>(2 * i + 1), b = kTwoPi / 16.0f * static_cast<float>(2 * j + 1);
        const glm::vec2 quad[4] = {outer[i], outer[j], glm::vec2(std::cos(b), std::sin(b)) * sprite.roundHole,
                                   glm::vec2(std::cos(a), std::sin(a)) * sprite.roundHole};
        glm::vec2 pos[4], uv[4];
        for (int k = 0; k < 4; ++k) place(quad[k], pos[k], uv[k]);
        out.quad(tex, pos, uv, c);
    }
}

void Image::drawSliced(UiMeshBuilder& out, const ElementFrame& frame, TextureId tex, glm::vec4 c) const {
    const Rect& r = frame.rect;
    const glm::vec2 texels = sprite.sizeInTexels();
    const float ppu = std::max(1e-4f, sprite.pixelsPerUnit * pixelsPerUnitMultiplier);
    // Border widths in canvas units, shrunk together when the rectangle is smaller than them.
    glm::vec4 b = sprite.border / ppu;  // left, bottom, right, top
    const float sx = (b.x + b.z) > r.size.x && (b.x + b.z) > 0 ? r.size.x / (b.x + b.z) : 1.0f;
    const float sy = (b.y + b.w) > r.size.y && (b.y + b.w) > 0 ? r.size.y / (b.y + b.w) : 1.0f;
    b.x *= sx, b.z *= sx, b.y *= sy, b.w *= sy;
    const float xs[4] = {r.min.x, r.min.x + b.x, r.max().x - b.z, r.max().x};
    const float ys[4] = {r.min.y, r.min.y + b.y, r.max().y - b.w, r.max().y};
    // The same cuts in the sprite, as fractions of it from its bottom-left corner.
    const float fx[4] = {0.0f, sprite.border.x / texels.x, 1.0f - sprite.border.z / texels.x, 1.0f};
    const float fy[4] = {0.0f, sprite.border.y / texels.y, 1.0f - sprite.border.w / texels.y, 1.0f};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            const glm::vec2 pos[4] = {frame.toScreen.apply({xs[i], ys[j]}), frame.toScreen.apply({xs[i], ys[j + 1]}),
                                      frame.toScreen.apply({xs[i + 1], ys[j + 1]}),
                                      frame.toScreen.apply({xs[i + 1], ys[j]})};
            const glm::vec2 uv[4] = {spriteUv(sprite, {fx[i], fy[j]}), spriteUv(sprite, {fx[i], fy[j + 1]}),
                                     spriteUv(sprite, {fx[i + 1], fy[j + 1]}), spriteUv(sprite, {fx[i + 1], fy[j]})};
            out.quad(tex, pos, uv, c);
        }
    if (sprite.solidCorner < 0.0f || !opaque(c)) return;
    // The rectangle a couple of texels in from its edges, its corners cut where a line at 45
    // degrees stays clear of the rounding.
    const glm::vec2 perTexel(sx / ppu, sy / ppu);
    const glm::vec2 lo = r.min + 2.0f * perTexel, hi = r.max() - 2.0f * perTexel;
    const glm::vec2 cut = sprite.solidCorner * perTexel;
    if (hi.x - lo.x <= 2.0f * cut.x || hi.y - lo.y <= 2.0f * cut.y) return;
    const glm::vec2 outline[8] = {{lo.x + cut.x, lo.y}, {hi.x - cut.x, lo.y}, {hi.x, lo.y + cut.y}, {hi.x, hi.y - cut.y},
                                  {hi.x - cut.x, hi.y}, {lo.x + cut.x, hi.y}, {lo.x, hi.y - cut.y}, {lo.x, lo.y + cut.y}};
    std::vector<glm::vec2> onScreen;
    for (const glm::vec2& q : outline) onScreen.push_back(frame.toScreen.apply(q));
    out.cover(onScreen);
}

void Image::drawFilled(UiMeshBuilder& out, const ElementFrame& frame, TextureId tex, glm::vec4 c) const {
    const float a = fillAmount_;
    if (a <= 0.0f) return;
    const Rect& r = frame.rect;
    auto at = [&](glm::vec2 f) { return frame.toScreen.apply(r.min + r.size * f); };
    if (fillMethod != FillMethod::Radial360) {
        glm::vec2 f0{0.0f}, f1{1.0f};
        const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        if (fillOrigin == 1) f0[axis] = 1.0f - a;
        else f1[axis] = a;
        const glm::vec2 corners[4] = {f0, {f0.x, f1.y}, f1, {f1.x, f0.y}};
        glm::vec2 pos[4], uv[4];
        for (int i = 0; i < 4; ++i) {
            pos[i] = at(corners[i]);
            uv[i] = spriteUv(sprite, corners[i]);
        }
        out.quad(tex, pos, uv, c);
        return;
    }
    // Pie slice of the rectangle seen as the square -1..1: the swept angle is proportional to the
    // fill, so a ring sprite fills like a clock hand.
    static const glm::vec2 kStart[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    const glm::vec2 start = kStart[std::clamp(fillOrigin, 0, 3)];
    const float dir = fillClockwise ? -1.0f : 1.0f;  // clockwise turns negative in y-up space
    const float startAngle = std::atan2(start.y, start.x);
    auto onSquare = [](float angle) {
        const glm::vec2 d(std::cos(angle), std::sin(angle));
        return d / std::max(std::abs(d.x), std::abs(d.y));
    };
    std::vector<glm::vec2> sq;  // points in square space
    sq.push_back({0.0f, 0.0f});
    const float sweep = a * kTwoPi;
    sq.push_back(onSquare(startAngle));
    static const float kCorner = kTwoPi / 8.0f;  // corners sit at 45° + k·90°
    // Walk the sweep from corner to corner, so every edge piece is one straight fan segment.
    float travelled = 0.0f;
    float angle = startAngle;
    while (travelled < sweep) {
        // Distance along the sweep to the next corner (corners at odd multiples of 45°).
        const float rel = std::fmod(std::fmod((angle - kCorner) * dir, kTwoPi / 4.0f) + kTwoPi / 4.0f, kTwoPi / 4.0f);
        float toCorner = (kTwoPi / 4.0f) - rel;
        if (toCorner < 1e-5f) toCorner = kTwoPi / 4.0f;
        const float step = std::min(toCorner, sweep - travelled);
        travelled += step;
        angle += dir * step;
        sq.push_back(onSquare(angle));
    }
    std::vector<glm::vec2> pos, uv;
    for (const glm::vec2& p : sq) {
        const glm::vec2 f = p * 0.5f + glm::vec2(0.5f);
        pos.push_back(at(f));
        uv.push_back(spriteUv(sprite, f));
    }
    out.fan(tex, pos, uv, c);
}

}  // namespace engine::ui
