// Draw-list building and the shape test shared by every graphic.
#include "engine/ui/graphic.h"

#include <cmath>

namespace engine::ui {

// Looks through the list one by one, so a texture used by many elements is named once. The raw
// pointer in the list and the shared owner in keep_ are added together: without the second, the
// pointer could dangle before the list is drawn.
void UiMeshBuilder::useTexture(const std::shared_ptr<const UiTexture>& texture) {
    if (!texture) return;
    for (const UiTexture* t : list_.textures)
        if (t == texture.get()) return;
    list_.textures.push_back(texture.get());
    keep_.push_back(texture);
}

// Must run before the caller appends its indices, because the current index count becomes the
// start of the run. The caller then owes exactly `indices` of them.
void UiMeshBuilder::use(TextureId texture, std::uint32_t indices) {
    const auto first = static_cast<std::uint32_t>(list_.indices.size());
    if (!list_.commands.empty()) {
        UiDrawCommand& last = list_.commands.back();
        // Only the last command can grow, which keeps the painting order. Two quads in a row with
        // one texture give a single command of 12 indices.
        if (last.texture == texture && last.firstIndex + last.indexCount == first) {
            last.indexCount += indices;
            return;
        }
    }
    list_.commands.push_back({texture, first, indices});
}

void UiMeshBuilder::quad(TextureId texture, const glm::vec2 (&pos)[4], const glm::vec2 (&uv)[4], glm::vec4 colour) {
    if (colour.a <= 0.0f) return;
    const auto base = static_cast<std::uint32_t>(list_.vertices.size());
    for (int i = 0; i < 4; ++i) list_.vertices.push_back({pos[i], uv[i], colour});
    use(texture, 6);
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list_.indices.push_back(base + i);
}

void UiMeshBuilder::fan(TextureId texture, const std::vector<glm::vec2>& pos, const std::vector<glm::vec2>& uv,
                        glm::vec4 colour) {
    // Two points or fewer span no triangle, and pos.size() - 2 would wrap around below for an
    // unsigned size. `uv` must be at least as long as `pos`.
    if (colour.a <= 0.0f || pos.size() < 3) return;
    const auto base = static_cast<std::uint32_t>(list_.vertices.size());
    for (size_t i = 0; i < pos.size(); ++i) list_.vertices.push_back({pos[i], uv[i], colour});
    // An octagon's 8 points make 6 triangles, so 18 indices.
    const auto triangles = static_cast<std::uint32_t>(pos.size() - 2);
    use(texture, triangles * 3);
    for (std::uint32_t i = 0; i < triangles; ++i) {
        list_.indices.push_back(base);
        list_.indices.push_back(base + i + 1);
        list_.indices.push_back(base + i + 2);
    }
}

namespace {
float cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }
}  // namespace

// Points closer than a thousandth of a pixel are merged first, the last with the first too, since
// normalising a zero-length edge would give not-a-number.
void UiMeshBuilder::cover(const std::vector<glm::vec2>& polygon) {
    std::vector<glm::vec2> p;
    for (const glm::vec2& q : polygon)
        if (p.empty() || glm::distance(q, p.back()) > 1e-3f) p.push_back(q);
    while (p.size() > 1 && glm::distance(p.front(), p.back()) <= 1e-3f) p.pop_back();
    const size_t n = p.size();
    if (n < 3) return;
    float area = 0.0f;
    for (size_t i = 0; i < n; ++i) area += cross(p[i], p[(i + 1) % n]);
    // The sum is twice the signed area, so outlines under half a square pixel are dropped.
    if (std::abs(area) < 1.0f) return;
    const float inward = area > 0.0f ? 1.0f : -1.0f;  // counter-clockwise: inside is left of each edge
    const auto normalOf = [&](glm::vec2 a, glm::vec2 b) {
        const glm::vec2 d = glm::normalize(b - a);
        return glm::vec2(-d.y, d.x) * inward;
    };
    std::vector<glm::vec2> in(n);
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
        const glm::vec2 n1 = normalOf(a, b), n2 = normalOf(b, c);
        // Dividing the summed normals by this puts the new corner kCoverInset from both edges. At
        // a right angle the dot product is 0 and k is 1, so the corner moves 4 pixels along each
        // normal.
        const float k = 1.0f + glm::dot(n1, n2);
        if (k < 1e-3f) return;  // a spike: not the convex outline of anything painted
        in[i] = b + kCoverInset * (n1 + n2) / k;
    }
    // Moved past each other: the polygon was narrower than twice the inset.
    for (size_t i = 0; i < n; ++i)
        if (glm::dot(in[(i + 1) % n] - in[i], p[(i + 1) % n] - p[i]) <= 0.0f) return;
    for (size_t i = 1; i + 1 < n; ++i)
        for (const glm::vec2& q : {in[0], in[i], in[i + 1]}) list_.covers.push_back(q);
}

bool Graphic::hits(const Rect& rect, glm::vec2 local) const {
    if (hitShape == HitShape::Rectangle) return rect.contains(local);
    const glm::vec2 half = rect.size * 0.5f;
    // An empty ellipse takes no hits, and the division below needs both halves above zero.
    if (half.x <= 0.0f || half.y <= 0.0f) return false;
    // Scales the ellipse to a unit circle. In a 200 by 100 rectangle, a point (60, 30) from the
    // centre becomes (0.6, 0.6), and 0.72 is a hit.
    const glm::vec2 q = (local - rect.center()) / half;
    return glm::dot(q, q) <= 1.0f;
}

}  // namespace engine::ui
