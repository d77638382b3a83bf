// SplashOverlay: the splash card's own part, which asks the menu to take the card away once it
// has been up for its time. None of the menu's operations starts that by itself.
#pragma once

#include "engine/component.h"

namespace game {

class MainMenuScipt;

class SplashOverlay : public engine::Component {
public:
    MainMenuScipt* menu = nullptr;

protected:
    void start() override;
};

}  // namespace game
