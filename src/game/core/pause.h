// Pause: the one writer of the global time scale in the game. The pause dialog and a level failure
// stop time through it, and every scene change goes through Pause::loadScene.
#pragma once

#include <optional>

namespace engine {
class Engine;
}

namespace game {

enum class PauseReason { PauseDialog, LevelFailed };

class Pause {
public:
    // Time scale 0: physics, scaled waits and delayed calls hold; per-frame work goes on.
    static void pause(engine::Engine& engine, PauseReason reason);
    // Time scale 1.
    static void resume(engine::Engine& engine);
    static bool paused(const engine::Engine& engine);
    // Why time stands still; none while it runs.
    static std::optional<PauseReason> reason(const engine::Engine& engine);

    // Leaves the scene for `buildIndex` (the current one to restart it). The time scale outlives
    // a scene load, so it goes back to 1 first: no scene ever starts frozen.
    static void loadScene(engine::Engine& engine, int buildIndex);
};

}  // namespace game
