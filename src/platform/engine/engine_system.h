// EngineSystem: a piece of the platform that runs at fixed points of the frame (physics, the
// renderer, audio, tweens, the ad SDK's event queue). Components do not see it.
#pragma once

namespace engine {

class Input;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void pollInput(Input& /*input*/) {}            // start of the frame
    virtual void physicsStep(float /*dt*/) {}              // each fixed step, after fixedUpdate
    virtual void afterUpdate(float /*dt*/, float /*unscaledDt*/) {}  // after per-frame updates
    virtual void render() {}                               // after late updates
    virtual void endFrame() {}                             // after destroys and a scene load
    virtual void sceneUnloading() {}                       // before the old scene is destroyed
};

}  // namespace engine
