// ShadowsFollowGraphics: keeps the main light on its object casting shadows while the "graphics"
// setting is high and none while it is low, so a change in the settings dialog shows at once.
#pragma once

#include "engine/component.h"

namespace game {

class ShadowsFollowGraphics : public engine::Component {
protected:
    void onEnable() override { update(); }
    void update() override;
};

}  // namespace game
