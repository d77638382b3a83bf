// Procedural sprite art and texture ids. Shared sprites are cached so that a hundred buttons
// share one texture.
#include "engine/ui/sprite.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <utility>

namespace engine::ui {

// Paints white shapes into RGBA textures on the CPU, with the shape held in alpha. For each texel
// centre a signed distance is taken, edgeCoverage turns it into alpha, and paintTexture stores the
// bytes under a fresh id. The sprite functions add the metadata a drawer needs and keep the result
// in function-local maps, so equal parameters share one texture for the rest of the run. Ids start
// at 1 because 0 means no texture.
TextureId allocateTextureId() {
    static std::atomic<TextureId> next{1};
    return next++;
}

glm::vec2 Sprite::sizeInTexels() const {
    if (!texture) return {0.0f, 0.0f};
    return (uvMax - uvMin) * glm::vec2(texture->width, texture->height);
}

std::shared_ptr<UiTexture> paintTexture(int width, int height,
                                        const std::function<glm::vec4(float x, float y)>& shade) {
    auto tex = std::make_shared<UiTexture>();
    tex->id = allocateTextureId();
    tex->width = width;
    tex->height = height;
    tex->format = TextureFormat::Rgba8;
    tex->pixels.resize(static_cast<size_t>(width) * height * 4);
    tex->version = 1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Clamping comes before the byte conversion, so a shade outside 0..1 saturates instead
            // of wrapping round.
            const glm::vec4 c = glm::clamp(shade(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
            std::uint8_t* px = &tex->pixels[(static_cast<size_t>(y) * width + x) * 4];
            for (int k = 0; k < 4; ++k) px[k] = static_cast<std::uint8_t>(std::lround(c[k] * 255.0f));
        }
    return tex;
}

float sdRoundedBox(glm::vec2 p, glm::vec2 halfSize, float radius) {
    // q is measured from the centre of the corner's arc. With half size 8 and radius 6, p = (8, 0)
    // gives q = (6, -2) and a distance of 6 + 0 - 6 = 0, on the edge.
    const glm::vec2 q = glm::abs(p) - halfSize + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float sdCircle(glm::vec2 p, float radius) { return glm::length(p) - radius; }

// A centre on the edge gives 0.5; half a texel inside gives 1, half a texel outside gives 0.
float edgeCoverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

namespace {
template <class Key, class Make>
Sprite cached(std::map<Key, Sprite>& cache, const Key& key, Make make) {
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    Sprite s = make();
    // The stored and returned copies hold the same texture pointer, so the pixels are painted once
    // per key.
    cache.emplace(key, s);
    return s;
}
}  // namespace

Sprite roundedRectSprite(float radius, float pixelsPerUnit) {
    static std::map<std::pair<float, float>, Sprite> cache;
    return cached(cache, std::make_pair(radius, pixelsPerUnit), [&] {
        // At least 1, so a radius of 0 still gets a border. Radius 6 gives size 16 and borders of
        // 7, leaving 2 texels to stretch.
        const int r = std::max(1, static_cast<int>(std::ceil(radius)));
        const int size = 2 * r + 4;  // a few straight texels between the corners to stretch
        const glm::vec2 half(size * 0.5f);
        Sprite s;
        s.texture = paintTexture(size, size, [&](float x, float y) {
            const float d = sdRoundedBox(glm::vec2(x, y) - half, half - glm::vec2(0.5f), radius);
            return glm::vec4(1.0f, 1.0f, 1.0f, edgeCoverage(d));
        });
        const float b = static_cast<float>(r + 1);
        s.border = {b, b, b, b};
        // Opaque a texel inside the painted edge (and a filtered sample a texel further in).
        s.solidCorner = radius + 2.0f;
        s.pixelsPerUnit = pixelsPerUnit;
        return s;
    });
}

Sprite discSprite(int diameter) {
    static std::map<int, Sprite> cache;
    return cached(cache, diameter, [&] {
        const float r = diameter * 0.5f;
        Sprite s;
        s.texture = paintTexture(diameter, diameter, [&](float x, float y) {
            return glm::vec4(1.0f, 1.0f, 1.0f, edgeCoverage(sdCircle(glm::vec2(x, y) - glm::vec2(r), r - 1.0f)));
        });
        // Texels show out to r - 0.5, and a filtered sample reaches a texel further.
        s.roundOutline = (r + 1.0f) / r;
        // Opaque to r - 1.5; a filtered sample reaches a texel further.
        s.solidRadius = std::max(0.0f, r - 2.5f) / r;
        return s;
    });
}

Sprite ringSprite(int diameter, float thickness) {
    static std::map<std::pair<int, float>, Sprite> cache;
    return cached(cache, std::make_pair(diameter, thickness), [&] {
        const float r = diameter * 0.5f;
        const float outer = r - 1.0f;
        // The clamp keeps some ring at thickness 0 and closes the hole at 1.
        const float inner = outer * (1.0f - std::clamp(thickness, 0.01f, 1.0f));
        Sprite s;
        s.texture = paintTexture(diameter, diameter, [&](float x, float y) {
            const float len = glm::length(glm::vec2(x, y) - glm::vec2(r));
            // The larger distance wins, so a texel must lie inside the outer circle and outside
            // the inner one. With diameter 256 and thickness 0.22 the circles are 127 and 99.06:
            // at 110 d is -10.94, opaque.
            const float d = std::max(len - outer, inner - len);
            return glm::vec4(1.0f, 1.0f, 1.0f, edgeCoverage(d));
        });
        s.roundOutline = (r + 1.0f) / r;
        // Kept 2 texels inside the painted hole, whose soft edge and filtering reach inwards; 0
        // means no hole.
        s.roundHole = std::max(0.0f, inner - 2.0f) / r;
        return s;
    });
}

}  // namespace engine::ui
