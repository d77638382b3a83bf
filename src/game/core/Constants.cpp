// The level flags' reset.
#include "core/Constants.h"

namespace game {

void Constants::reset() {
    tiltcontrol = false;
    steerwheelcontrol = false;
    LevelOver = false;
    starttime = false;
}

}  // namespace game
