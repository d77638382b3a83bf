// The level's countdown from 09 : 59, shown on the HUD; "Free" in free mode. When it runs out the
// driving controls go and the level fails.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/scene_object.h"

namespace game {

class GameCompleteScript;

class TimeerScript : public engine::Component {
public:
    int min = 0;
    float sec = 0.0f;
    engine::SceneObject* time = nullptr;  // carries the countdown's text
    GameCompleteScript* gamecond = nullptr;
    engine::SceneObject* controls = nullptr;

    void settime();
    std::string getCompletionTime() const;

protected:
    void start() override;
    void update() override;

private:
    bool timeUp_ = false;
};

}  // namespace game
