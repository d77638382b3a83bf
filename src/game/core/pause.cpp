// The pause state: the time scale itself lives in the engine's clock; the reason beside it lives in
// a small system the engine owns, so it survives scene loads as the time scale does.
#include "core/pause.h"

#include <memory>

#include "engine/engine.h"
#include "engine/engine_system.h"

namespace game {
namespace {

struct PauseState : engine::EngineSystem {
    std::optional<PauseReason> reason;
};

PauseState& state(engine::Engine& engine) {
    if (auto* s = engine.findSystem<PauseState>()) return *s;
    return static_cast<PauseState&>(engine.adoptSystem(std::make_unique<PauseState>()));
}

}  // namespace

void Pause::pause(engine::Engine& engine, PauseReason reason) {
    engine.time().timeScale = 0.0f;
    state(engine).reason = reason;
}

void Pause::resume(engine::Engine& engine) {
    engine.time().timeScale = 1.0f;
    state(engine).reason.reset();
}

bool Pause::paused(const engine::Engine& engine) {
    return engine.time().timeScale == 0.0f;
}

std::optional<PauseReason> Pause::reason(const engine::Engine& engine) {
    if (!paused(engine)) return std::nullopt;
    const auto* s = engine.findSystem<PauseState>();
    return s ? s->reason : std::nullopt;
}

void Pause::loadScene(engine::Engine& engine, int buildIndex) {
    resume(engine);
    engine.loadScene(buildIndex);
}

}  // namespace game
