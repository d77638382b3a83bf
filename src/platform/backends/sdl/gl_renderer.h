// GlRenderer: draws a FrameScene and the UI draw list with OpenGL 3.3 core into the game's own
// framebuffer object (so every offscreen run gives the same picture), then shows it; or, for a
// window a player looks at, straight into the window's framebuffer, which saves a copy a frame.
// Needs a current GL context; the header itself names no GL type.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/render_scene.h"
#include "engine/ui/ui_draw_list.h"

namespace engine::sdl {

struct RenderStats {
    int drawCalls = 0;
    int shadowDrawCalls = 0;
    int culled = 0;
    int occluded = 0;                  // hidden behind others last frame: only their box drawn
    std::int64_t triangles = 0;        // of the picture's meshes
    std::int64_t shadowTriangles = 0;  // drawn into the shadow map
    std::int64_t uiTriangles = 0;
    int textureUploads = 0;            // UI textures (re)made this frame
};

class GlRenderer {
public:
    enum class Target { OwnFramebuffer, Window };
    explicit GlRenderer(int shadowMapSize = 1024, Target target = Target::OwnFramebuffer,
                        bool occlusionCulling = true);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles the shaders; false with a message when the context cannot run them.
    bool init(std::string& error);
    // Draws into the framebuffer object at `size` pixels (created or resized as needed). Below a
    // `scale` of 1 the picture is drawn at that fraction of the pixels into a framebuffer of its
    // own and stretched over the whole (linearly filtered); the UI drawn after it is never scaled.
    // `over`, the UI that drawUi will draw on top, lets the picture leave out what its opaque
    // covers hide.
    void drawScene(const render::FrameScene& scene, glm::ivec2 size, float scale = 1.0f,
                   const ui::UiDrawList* over = nullptr);
    // Draws the UI on top. The list was laid out for list.screenSize; it is scaled to the picture.
    void drawUi(const ui::UiDrawList& list);
    // Copies the picture to the window's framebuffer (the caller swaps).
    void present(glm::ivec2 windowDrawableSize);
    // The last picture, top row first, RGBA with alpha 255.
    std::vector<std::uint8_t> readPixels(glm::ivec2& size) const;

    // Software GL rasterises only what it has been handed, and otherwise waits for the swap: with
    // this on, the first half of the picture's opaque triangles is handed over as soon as it is
    // issued, so the raster threads draw it while the rest is prepared. The picture is the same.
    void setHandOffHalfway(bool on) { handOffHalfway_ = on; }

    const RenderStats& stats() const { return stats_; }
    glm::ivec2 size() const { return size_; }

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ebo = 0;
        std::uint64_t revision = 0;
        int indexCount = 0;
        std::int64_t lastUsed = 0;
    };
    struct GpuTexture {
        unsigned tex = 0;
        std::uint64_t version = 0;
    };
    struct Occlusion {
        unsigned query = 0;
        bool queried = false;        // a query was issued for it and not yet read
        bool hidden = false;         // its last answered query saw no sample
        bool askNow = false;         // a query goes with this frame's draw
        std::int64_t lastTested = -1;
        glm::mat4 box{1.0f};         // the unit cube onto its bounds, for this frame's hidden test
    };
    GpuMesh& upload(const render::Mesh& mesh);
    void ensureTargets(glm::ivec2 size);
    void ensureScaledTarget(glm::ivec2 size);
    void ensureShadowMap();
    void evictUnused();
    // Reads what the item's query of the frame before found, if it has come in (never waited for):
    // the item is then drawn as a box only. One frame late, so what comes out from behind a house
    // shows a frame after its first pixel would have.
    Occlusion& occlusionOf(std::uint64_t key);
    // The boxes of this frame's hidden items, tested against the finished depth, drawing nothing.
    void testHiddenBoxes(const glm::mat4& viewProj);
    // Links the lit shaders' build with or without shadows the first time it is wanted.
    bool ensureSceneProgram(bool shadows, std::string& error);

    // The passes of a frame, in the order drawScene runs them.
    struct FramePlan;
    void clearPicture(const FramePlan& f);
    // Marks the UI's opaque covers nearer than anything in the bound framebuffer's depth.
    void coverPass(const FramePlan& f);
    void shadowPass(FramePlan& f);
    void planDraws(FramePlan& f);
    void opaquePass(const FramePlan& f);
    void skyPass(const FramePlan& f);
    void transparentPass(const FramePlan& f);
    void stretchPass(const FramePlan& f);
    // Gives both lit builds the frame's values; drawEntry then switches between them per item.
    void useSceneBuilds(const FramePlan& f);
    struct DrawEntry;
    void drawEntry(const DrawEntry& e);

    int shadowMapSize_;
    bool toWindow_;
    bool occlusionCulling_;
    bool handOffHalfway_ = false;
    glm::ivec2 size_{0, 0};
    unsigned fbo_ = 0, colorRb_ = 0, depthRb_ = 0;
    glm::ivec2 scaledSize_{0, 0};  // the scaled picture's own framebuffer, made when first wanted
    unsigned scaledFbo_ = 0, scaledColorTex_ = 0, scaledDepthRb_ = 0;
    unsigned shadowFbo_ = 0, shadowTex_ = 0;
    unsigned sceneProgram_[2] = {0, 0};  // without and with the sun's shadow
    bool sceneProgramFailed_[2] = {false, false};
    unsigned shadowProgram_ = 0, skyProgram_ = 0, uiProgram_ = 0, stretchProgram_ = 0;
    unsigned emptyVao_ = 0, uiVao_ = 0, uiVbo_ = 0, uiEbo_ = 0, whiteTex_ = 0;
    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
    std::unordered_map<std::uint32_t, GpuTexture> textures_;
    std::unordered_map<std::uint64_t, Occlusion> occlusion_;
    std::vector<Occlusion*> hiddenThisFrame_;
    unsigned boxVao_ = 0, boxVbo_ = 0, boxEbo_ = 0;
    unsigned coverVao_ = 0, coverVbo_ = 0;
    std::int64_t frame_ = 0;
    int sceneBuild_ = -1;  // the lit build in use; -1: another program is
    RenderStats stats_;

    struct Uniforms;
    std::unique_ptr<Uniforms> u_;
};

}  // namespace engine::sdl
