// HeadlessBackend: the platform system of runs without a window. It opens nothing and draws
// nothing; it gives the UI a fixed screen size, so pointer positions mean what they do in a window.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/engine_system.h"

namespace engine::headless {

class HeadlessBackend final : public EngineSystem {
public:
    // Every headless frame lasts this long, so runs repeat exactly.
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    explicit HeadlessBackend(glm::ivec2 screenSize = {1280, 720}) : screenSize_(screenSize) {}

    glm::ivec2 screenSize() const { return screenSize_; }

    void pollInput(Input& input) override;
    void render() override;

    std::int64_t framesRendered() const { return frames_; }

private:
    glm::ivec2 screenSize_;
    std::int64_t frames_ = 0;
};

}  // namespace engine::headless
