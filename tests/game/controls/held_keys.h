// Keys held and let go between frames, as a keyboard would: the changes reach Input while the
// next frame polls its devices, so that frame sees them go down or up.
#pragma once

#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/engine_system.h"
#include "engine/input.h"

namespace controlstest {

class HeldKeys : public engine::EngineSystem {
public:
    explicit HeldKeys(engine::Engine& engine) : engine_(engine) { engine.addSystem(this); }
    ~HeldKeys() override { engine_.removeSystem(this); }
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;

    void hold(engine::Key key) { pending_.emplace_back(key, true); }
    void letGo(engine::Key key) { pending_.emplace_back(key, false); }
    void pollInput(engine::Input& input) override {
        for (auto [key, held] : pending_) input.setKey(key, held);
        pending_.clear();
    }

private:
    engine::Engine& engine_;
    std::vector<std::pair<engine::Key, bool>> pending_;
};

}  // namespace controlstest
