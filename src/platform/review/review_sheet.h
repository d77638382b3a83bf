// ReviewSheet: the in-game rating sheet the local review service shows when a review flow is
// launched: five stars and "Not now". It lives on a persistent object with a canvas above the game.
#pragma once

#include "engine/component.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace engine::review {

class ReviewSheet : public Component {
public:
    static constexpr const char* kObjectName = "ReviewSheet";

    // Creates the sheet's object once per engine (it persists across scene loads).
    static ReviewSheet& install(Engine& engine);

    SceneObject* panel() const { return panel_; }
    // The button that gives `stars` (1 to 5), or "Not now" for 0.
    SceneObject* choice(int stars) const;

protected:
    void awake() override;
    void lateUpdate() override;

private:
    SceneObject* panel_ = nullptr;
    SceneObject* choices_[6] = {};
};

}  // namespace engine::review
