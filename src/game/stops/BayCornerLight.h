// Help for the driver: a bay's corner pad glows while the player's bus touches the marker volume
// above it, so a driver sees which corner is still missing. It changes nothing of the rules.
#pragma once

#include "engine/component.h"
#include "engine/render/material.h"

namespace engine::render {
class MeshRenderer;
}

namespace game {

class BayCornerLight : public engine::Component {
public:
    engine::render::MeshRenderer* pad = nullptr;

    static engine::render::Material unlitPad();
    static engine::render::Material litPad();
    bool lit() const { return lit_; }

    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

protected:
    void start() override;
    void onDisable() override { setLit(false); }

private:
    void setLit(bool on);
    bool lit_ = false;
};

}  // namespace game
