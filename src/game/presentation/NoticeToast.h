// NoticeToast: a card at the foot of the screen that shows the platform's notices to the player
// (progress that cannot be saved, say) for a few seconds each, over every scene, and takes no press.
#pragma once

#include "engine/component.h"

namespace engine::ui {
class Text;
}

namespace game {

class NoticeToast : public engine::Component {
public:
    static constexpr float kShownSeconds = 7.0f;  // of real time: a paused game still shows it

    engine::SceneObject* card = nullptr;  // hidden between notices
    engine::ui::Text* title = nullptr;
    engine::ui::Text* detail = nullptr;

protected:
    void start() override;
    void update() override;

private:
    float shownFor_ = 0.0f;
};

// The toast's canvas and card on `parent` (the persistent root, so that it outlives scene loads).
NoticeToast& spawnNoticeToast(engine::SceneObject& parent);

}  // namespace game
