// Steps a fixed distance a frame, so a passenger walks and boards while the game is paused; the
// door is looked up every frame, so a late passenger follows the bus once it drives off.
#include "stops/characterMovement.h"

#include <string>

#include "core/progress_rules.h"
#include "core/scene_names.h"
#include "core/settings_keys.h"
#include "engine/animation/clip_player.h"
#include "engine/engine.h"
#include "engine/settings_store.h"
#include "engine/ui/text.h"
#include "presentation/SoundManager.h"
#include "stops/move_towards.h"

namespace game {

void characterMovement::start() {
    if (engine::SceneObject* manager = engine().findByName(names::object::soundManager)) sound = manager->getComponent<SoundManager>();
}

void characterMovement::update() {
    temp = engine::Handle<engine::SceneObject>(engine().findWithTag(names::tag::door));
    if (!temp) return;
    engine::SceneObject& self = object();
    self.setPosition(moveTowards(self.position(), temp->position(), kStepPerFrame));
    hit = engine::PhysicsWorld::of(engine()).raycast(self.position(), self.forward(), kRayReach);
    if (hit && hit->body && hit->body->compareTag(names::tag::player)) board();
}

void characterMovement::board() {
    if (!done) {
        done = true;
        if (sound) sound->ChildHurrah();
    }
    object().setActive(false);
    if (dollar && !dollar->isPlaying()) dollar->play();
    const int cash = progress::earnCash(settings(), kFare);
    if (cashtext) cashtext->setText(std::to_string(cash));
}

}  // namespace game
