// The UI as the renderer sees it: flat, screen-space triangles in draw order plus the textures
// they sample. The UI builds it every frame; a renderer needs only this header (and glm).
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine::ui {

// 0 samples nothing: the vertex colour is drawn as it is (a plain white texel).
using TextureId = std::uint32_t;
inline constexpr TextureId kNoTexture = 0;

enum class TextureFormat : std::uint8_t {
    Alpha8,  // one byte per texel: coverage. Draw as vertex colour with alpha × texel (text).
    Rgba8,   // four bytes per texel, straight alpha. Draw as vertex colour × texel (sprites).
};

// Pixels are stored row after row; uv (0,0) is the first byte of the first row, (1,1) the last
// texel of the last row, so they upload to GL unchanged. `version` grows with every change of the
// pixels or size: re-upload when it differs from the one uploaded last.
struct UiTexture {
    TextureId id = kNoTexture;
    int width = 0;
    int height = 0;
    TextureFormat format = TextureFormat::Rgba8;
    std::vector<std::uint8_t> pixels;
    std::uint64_t version = 0;
    bool linearFilter = true;  // sprites and text both look right filtered; pixel art would not
};

struct UiVertex {
    glm::vec2 position;  // screen pixels, origin bottom left, y up (as engine::PointerEvent)
    glm::vec2 uv;
    glm::vec4 colour;    // straight (not premultiplied) RGBA, 0..1
};

// One draw call: `indexCount` indices from `firstIndex`, triangles, one texture. Blend with
// (src alpha, one minus src alpha), no depth test, no culling (rotated and mirrored quads).
struct UiDrawCommand {
    TextureId texture = kNoTexture;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

struct UiDrawList {
    glm::ivec2 screenSize{0, 0};  // the pixel size the list was laid out for
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;  // into `vertices`, three per triangle
    std::vector<UiDrawCommand> commands; // back to front: draw in order
    // Every texture a command may name (the font atlas among them), valid until the next build.
    std::vector<const UiTexture*> textures;
    // Triangles, three points each in the same pixels as the vertices, that the UI paints over
    // wholly opaque: whatever is drawn under them is never seen, so a renderer may leave it out.
    // They keep a few pixels inside the opaque art, so a picture stretched to the screen and
    // filtered still finds its own pixels at their edges.
    std::vector<glm::vec2> covers;

    const UiTexture* texture(TextureId id) const {
        for (const UiTexture* t : textures)
            if (t && t->id == id) return t;
        return nullptr;
    }
    bool empty() const { return commands.empty(); }
};

// What the renderer asks for the UI once per rendered frame, after the scene is drawn. The size is
// the one pointer positions are measured in (window pixels); the list is laid out for it.
class UiDrawListSource {
public:
    virtual ~UiDrawListSource() = default;
    virtual const UiDrawList& buildDrawList(glm::ivec2 screenSize) = 0;
};

}  // namespace engine::ui
