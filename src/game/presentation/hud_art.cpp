// Drawn by signed distance to the arrow's outline, so its edges stay smooth at any turn.
#include "presentation/hud_art.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace game {
namespace {

constexpr int kArrowTexels = 128;

// Distance to a closed polygon, negative inside; the polygon may be concave.
template <size_t N>
float sdPolygon(glm::vec2 p, const std::array<glm::vec2, N>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (size_t i = 0, j = N - 1; i < N; j = i, ++i) {
        const glm::vec2 e = v[j] - v[i], w = p - v[i];
        const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

}  // namespace

engine::ui::Sprite guideArrowSprite() {
    static const engine::ui::Sprite sprite = [] {
        // In texels, y down: the tip at the top, the head's wings, then the shaft to the bottom.
        const std::array<glm::vec2, 7> arrow = {glm::vec2(64, 8),   glm::vec2(116, 62), glm::vec2(84, 62),
                                                glm::vec2(84, 120), glm::vec2(44, 120), glm::vec2(44, 62),
                                                glm::vec2(12, 62)};
        constexpr float kRim = 5.0f;
        engine::ui::Sprite s;
        s.texture = engine::ui::paintTexture(kArrowTexels, kArrowTexels, [&](float x, float y) {
            // Pull the outline in by the rim so the rim stays inside the texture.
            const float d = sdPolygon(glm::vec2(x, y), arrow) + kRim * 0.2f;
            const float fill = engine::ui::edgeCoverage(d + kRim * 0.5f);
            const float rim = engine::ui::edgeCoverage(d - kRim * 0.5f);
            // White over a dark rim: the image's tint colours the white and leaves the rim dark.
            const float alpha = fill + (1.0f - fill) * rim * 0.8f;
            const float white = alpha > 0.0f ? fill / alpha : 0.0f;
            return glm::vec4(glm::vec3(white), alpha);
        });
        return s;
    }();
    return sprite;
}

engine::ui::Image& hudPicture(engine::SceneObject& object, glm::vec4 colour, const engine::ui::Sprite& sprite) {
    auto& img = object.addComponent<engine::ui::Image>();
    img.sprite = sprite;
    img.colour = colour;
    img.raycastTarget = false;
    return img;
}

}  // namespace game
