// Mode selection (scene 2): career or free drive, the highlight under the chosen mode, and the way
// on to level selection (career) or straight to the garage (free drive).
#pragma once

#include "engine/component.h"
#include "engine/routine.h"

namespace engine {
class SceneObject;
}

namespace game {

class SoundManager;

class ModeSelection : public engine::Component {
public:
    // Free drive chosen: the play scene opens no stops and runs no countdown. Lives for the run of
    // the application and changes only through the two mode buttons.
    static inline bool freeMode = false;

    engine::SceneObject* loading = nullptr;        // loading panel, shown before the free-drive change
    SoundManager* sound = nullptr;
    engine::SceneObject* selectedImage = nullptr;  // highlight under the chosen mode's button

    void Career(engine::SceneObject& obj);
    void Free(engine::SceneObject& obj);
    void selectedImagePos(engine::SceneObject& obj);
    void Play();
    void Back();

protected:
    void start() override;
    void update() override;

private:
    engine::Routine SceneChange(int scenenum);
};

}  // namespace game
