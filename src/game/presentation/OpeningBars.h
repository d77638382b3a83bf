// The wide-screen bars of the opening camera move: shown while the flight plays, gone when it is
// over. Their object is what exists only for the opening move, removed when it is skipped.
#pragma once

#include "engine/component.h"

namespace engine::cutscene {
class Cutscene;
}

namespace game {

class OpeningBars : public engine::Component {
public:
    engine::cutscene::Cutscene* cutscene = nullptr;
    engine::SceneObject* bars = nullptr;  // a child of this object, shown only during the flight

protected:
    void start() override;
    void update() override;
};

}  // namespace game
