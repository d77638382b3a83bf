// Sets a level up when the play scene starts: shows the cash, opens the objective dialog (or the
// control-mode dialog in free mode) and opens the level's stop zones, drawn at random from the pool.
#pragma once

#include "engine/component.h"
#include "engine/scene_object.h"

namespace engine::ui {
class Text;
}

namespace game::content {
struct LevelTable;
}

namespace game {

class LevelManager : public engine::Component {
public:
    engine::SceneObject* objectivedialoge = nullptr;
    engine::SceneObject* controlDialoge = nullptr;
    int rand = 0;  // the child index drawn last
    engine::SceneObject* parkingpos = nullptr;
    engine::ui::Text* cashtext = nullptr;

    const content::LevelTable* levels = nullptr;  // the stops each career level asks for

    void SetParking(int num);

protected:
    void start() override;
};

}  // namespace game
