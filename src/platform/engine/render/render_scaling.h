// RenderScaling: how finely the 3-D picture is drawn, for the window that draws it. The picture is
// drawn at a fraction of the window's pixels and stretched to fill it; the UI is always drawn at
// the window's own pixels. Game code reaches it through the engine
// (engine.findSystem<render::RenderScaling>()); headless runs have none.
#pragma once

namespace engine::render {

inline constexpr float kSmallestRenderScale = 0.5f;  // below half the pixels the picture looks broken

// What the game asks for: a fixed fraction, or the window's own choice to hold its frame rate.
struct RenderScaleRequest {
    bool automatic = false;
    float scale = 1.0f;  // fixed: kSmallestRenderScale..1; automatic: where it starts
};

class RenderScaling {
public:
    virtual ~RenderScaling() = default;
    virtual void requestRenderScale(const RenderScaleRequest& request) = 0;
    virtual RenderScaleRequest renderScaleRequest() const = 0;
    // The fraction the last picture was drawn at.
    virtual float renderScale() const = 0;
    // Whether the machine is one that players expect to scale itself: a phone-sized window or a
    // machine that cannot draw the full picture at the frame rate (software GL on few cores).
    virtual bool prefersAutomaticScale() const = 0;
    // Whether a smaller picture stretched to the window is cheaper than the whole one. Software GL
    // stretches at about the cost of shading every pixel, which is what a smaller picture saves.
    virtual bool stretchPays() const = 0;
};

}  // namespace engine::render
