// Help for the driver: a bay's outline glows amber while the stop is open, turns green while the
// player's bus touches all four corner pads (the bar is filling), and goes out once the stop is
// served, so a served stop no longer looks open. It changes nothing of the rules.
#pragma once

#include <array>

#include "engine/component.h"
#include "engine/render/material.h"

namespace engine::render {
class MeshRenderer;
}

namespace game {

class StopZone;

class BayOutline : public engine::Component {
public:
    engine::render::MeshRenderer* outline = nullptr;  // on the zone's "highlight"
    const StopZone* zone = nullptr;                    // the zone it outlines

    static engine::render::Material openLook();
    static engine::render::Material readyLook();

    enum class Look { Open, Ready, Served };
    static Look lookFor(bool served, const std::array<bool, 4>& padsLit);

protected:
    void start() override;
    void update() override;

private:
    Look shown_ = Look::Open;
};

}  // namespace game
