// The level's outcome, decided once per attempt: completion writes progress and reports it,
// failure freezes the game; both show their dialog, ask for ads and silence the audio.
#pragma once

#include <functional>
#include <string>

#include "core/level_links.h"
#include "engine/component.h"
#include "engine/routine.h"
#include "engine/scene_object.h"

namespace engine::ui {
class Text;
}

namespace game {

// What the level-failed dialog says was left, from the ordinary stops served of `stops`.
std::string whatWasLeft(int served, int stops);

class SoundManager;
class TimeerScript;
class VehicleManager;

class GameCompleteScript : public engine::Component, public LevelOutcome {
public:
    engine::SceneObject* LevelCompDialog = nullptr;
    engine::SceneObject* LevelFailDialog = nullptr;
    engine::SceneObject* TimeUpDialog = nullptr;  // built with the scene; the countdown's end shows the fail dialog
    engine::SceneObject* RateUsDialoge = nullptr;
    SoundManager* sound = nullptr;
    VehicleManager* vehicleManager = nullptr;
    engine::ui::Text* cashtext = nullptr;
    int levelCount = 0;  // career levels, for the progress rule
    engine::ui::Text* timetext = nullptr;
    TimeerScript* timeerScriptRef = nullptr;
    engine::ui::Text* failtext = nullptr;  // the failed dialog's line: what was left
    std::function<int()> stopsServed;      // stops the driven bus has served so far; none when empty

    void LevelComplete() override;
    void LevelFail();
    // The fail steps under the log line "Time up"; the countdown itself goes through LevelFail.
    void TimeUp();
    engine::Routine gameFail();  // waits 1.2 s of game time, then LevelFail

protected:
    void start() override;

private:
    // The failure steps of LevelFail and TimeUp, which differ only in their log line.
    void fail(const char* logLine);
};

}  // namespace game
