// Level selection (scene 3): the 30 career levels with locks over those not yet open, the newest
// open one pulsing, the chosen level stored as "levelno", and the way on to the garage.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/ui/sprite.h"

namespace engine {
class SceneObject;
}

namespace game {

class SoundManager;

class LevelSelectionScript : public engine::Component {
public:
    engine::SceneObject* levelsLock = nullptr;    // child i: the lock over level i + 1
    engine::SceneObject* levelsParent = nullptr;  // child i: the button of level i + 1, with an image
    SoundManager* sound = nullptr;
    engine::SceneObject* lockDialog = nullptr;
    engine::SceneObject* loading = nullptr;       // shown when start is pressed
    std::vector<engine::SceneObject*> i_tag;      // entry i: the completed-level tag of level i + 1
    engine::ui::Sprite i_open;                    // the look of the newest open level's button
    // Sits on the button of the level start will play, so the player sees the choice.
    engine::SceneObject* selectedMark = nullptr;

    int selectedLevel = 1;  // what start plays: the stored "levelno" once the scene starts

    void SetLock();
    void LevelSelect(int levelnum);
    void LockClicked();
    void LockDialogeOkBtn(engine::SceneObject& obj);
    void StartClicked(engine::SceneObject& obj);
    void BackClicked(engine::SceneObject& obj);

protected:
    void start() override;
    void update() override;

private:
    void markSelected();
};

}  // namespace game
