// The play scene's dialogs, built with the game's UI kit and bound to the panel's handlers:
// objective, control mode, pause with the two volume sliders, level complete, level failed,
// time up and rate us. All start hidden; the level's start-up and outcome show them.
#pragma once

#include <functional>

#include "engine/scene_object.h"

namespace engine::ui {
class Canvas;
class Text;
}

namespace game {

class LevelDialogs;
class ObjectiveTyping;

struct PlayDialogLinks {
    std::function<int()> stopCount;  // the level's ordinary stops, for the objective
};

struct PlayDialogParts {
    engine::ui::Canvas* canvas = nullptr;
    engine::SceneObject* objective = nullptr;
    engine::ui::Text* objectiveTitle = nullptr;  // the level's name
    engine::ui::Text* objectiveText = nullptr;   // typed in when the dialog shows
    ObjectiveTyping* objectiveTyping = nullptr;
    engine::SceneObject* controlMode = nullptr;
    engine::SceneObject* tiltChoice = nullptr;
    engine::SceneObject* buttonsChoice = nullptr;
    engine::SceneObject* wheelChoice = nullptr;
    engine::SceneObject* pause = nullptr;
    engine::SceneObject* resume = nullptr;
    engine::SceneObject* levelComplete = nullptr;
    engine::ui::Text* cashText = nullptr;  // the level outcome writes the cash and the time
    engine::ui::Text* timeText = nullptr;
    engine::ui::Text* failText = nullptr;  // what was left when the level failed
    engine::SceneObject* levelFailed = nullptr;
    engine::SceneObject* timeUp = nullptr;
    engine::SceneObject* rateUs = nullptr;
};

// Builds the dialogs' canvas under `canvasParent`, fills the handlers' fields for them and binds
// every button to its handler.
PlayDialogParts buildPlayDialogs(engine::SceneObject& canvasParent, LevelDialogs& handlers,
                                 const PlayDialogLinks& links = {});

}  // namespace game
