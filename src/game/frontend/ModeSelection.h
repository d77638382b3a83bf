// Mode selection's shared flag: the game mode chosen for this run of the application.
#pragma once

#include "engine/component.h"

namespace game {

class ModeSelection : public engine::Component {
public:
    // Free drive chosen: the play scene opens no stops and runs no countdown. Lives for the run of
    // the application and changes only through the two mode buttons.
    static inline bool freeMode = false;
};

}  // namespace game
