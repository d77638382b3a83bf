// ShadowsFollowGraphics: switches the main light on its object to casting shadows while the
// "graphics" setting is high or automatic and to none while it is low, and asks the window for
// the picture size the setting gives, when it is switched on and whenever the setting changes, so
// a change in the settings dialog shows at once.
#pragma once

#include "engine/component.h"

namespace game {

class ShadowsFollowGraphics : public engine::Component {
protected:
    void onEnable() override;
    void update() override;

private:
    int applied_ = -1;  // the setting the light was last set for
};

}  // namespace game
