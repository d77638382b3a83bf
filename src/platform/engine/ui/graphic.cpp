// Draw-list building and the shape test shared by every graphic.
#include "engine/ui/graphic.h"

namespace engine::ui {

// Collects vertices, indices and draw commands into a list owned by the caller, and tests points
// against a graphic's shape. Each shape adds its vertices, then has use() extend or open a
// command, then adds its indices. Textures are listed separately through useTexture, which also
// shares their ownership so the raw pointers stay valid.
void UiMeshBuilder::useTexture(const std::shared_ptr<const UiTexture>& texture) {
    if (!texture) return;
    for (const UiTexture* t : list_.textures)
        if (t == texture.get()) return;
    list_.textures.push_back(texture.get());
    keep_.push_back(texture);
}

void UiMeshBuilder::use(TextureId texture, std::uint32_t indices) {
    // Must run before the indices are appended, as the current count becomes the start. Two quads
    // in a row with one texture give a single command of 12 indices.
    const auto first = static_cast<std::uint32_t>(list_.indices.size());
    if (!list_.commands.empty()) {
        UiDrawCommand& last = list_.commands.back();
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
    if (colour.a <= 0.0f || pos.size() < 3) return;
    const auto base = static_cast<std::uint32_t>(list_.vertices.size());
    // Needs a uv for every position. Five points make three triangles, nine indices.
    for (size_t i = 0; i < pos.size(); ++i) list_.vertices.push_back({pos[i], uv[i], colour});
    const auto triangles = static_cast<std::uint32_t>(pos.size() - 2);
    use(texture, triangles * 3);
    for (std::uint32_t i = 0; i < triangles; ++i) {
        list_.indices.push_back(base);
        list_.indices.push_back(base + i + 1);
        list_.indices.push_back(base + i + 2);
    }
}

bool Graphic::hits(const Rect& rect, glm::vec2 local) const {
    if (hitShape == HitShape::Rectangle) return rect.contains(local);
    const glm::vec2 half = rect.size * 0.5f;
    if (half.x <= 0.0f || half.y <= 0.0f) return false;
    // Scales the ellipse to a unit circle. In a 100x50 rectangle, (30,15) from the centre becomes
    // (0.6,0.6), squared length 0.72, a hit; (40,20) gives 1.28, a miss.
    const glm::vec2 q = (local - rect.center()) / half;
    return glm::dot(q, q) <= 1.0f;
}

}  // namespace engine::ui
