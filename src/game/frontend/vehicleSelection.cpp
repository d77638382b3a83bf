// The garage's operations. Ownership and cash live in the settings store; the bus on show lives
// only while the scene does and starts at the first bus on every visit.
#include "frontend/vehicleSelection.h"

#include <string>

#include "core/pause.h"
#include "core/progress_rules.h"
#include "core/settings_keys.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/scene_object.h"
#include "engine/settings_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/wiring.h"
#include "presentation/SoundManager.h"
#include "services/AdsManager.h"
#include "tween/tween_system.h"

namespace game {

// First values are applied before cash and ownership are read. The name and bars use index 0
// outright, which matches vehiclecount's starting value, while SetLock reads vehiclecount itself.
void vehicleSelection::start() {
    engine::requireWired(*this, {BUSGAME_WIRED(vehicle), BUSGAME_WIRED(vehiclelock), BUSGAME_WIRED(Buybtn),
                                 BUSGAME_WIRED(lockedDialoge), BUSGAME_WIRED(BuyDialoge),
                                 BUSGAME_WIRED(CongratsDialoge), BUSGAME_WIRED(i_busPower), BUSGAME_WIRED(i_busTorque),
                                 BUSGAME_WIRED(i_busHandling), BUSGAME_WIRED(i_busBrake), BUSGAME_WIRED(sound)});
    progress::applyVehicleSelectionStart(settings());
    setcash();
    SetLock();
    SetProperties(0);
    for (engine::ui::Text* t : vehiclename) t->setText(vehiclenames[0]);
    AdsManager::instance(engine()).ShowInterstitial();
}

void vehicleSelection::setcash() {
    const std::string cash = std::to_string(settings().get(keys::cash));
    for (engine::ui::Text* t : cashtext) t->setText(cash);
}

// Works on the bus in vehiclecount, so that must be up to date before the call. The lock mark it
// sets is more than a picture: Play reads its active state to decide whether the bus may be
// driven.
void vehicleSelection::SetLock() {
    if (settings().get(keys::vehicleLock(vehiclecount)) == keys::kOwned) {
        Buybtn->setActive(false);
        vehiclelock->setActive(false);
        return;  // the price texts keep what they showed
    }
    Buybtn->setActive(true);
    vehiclelock->setActive(true);
    const std::string price = std::to_string(vehicleprices[static_cast<size_t>(vehiclecount)]);
    for (engine::ui::Text* t : vehicleprice) t->setText(price);
}

// The number indexes all four rating lists, so each needs an entry for every bus. Old tweens are
// stopped before new ones start, so that two never drive the same bar when the player flips
// quickly through the buses.
void vehicleSelection::SetProperties(int vehiclenum) {
    auto& tweens = engine::tween::TweenSystem::of(engine());
    const size_t v = static_cast<size_t>(vehiclenum);
    // A bar still moving towards the last bus turns from where it stands.
    for (engine::ui::Image* bar : {i_busPower, i_busTorque, i_busHandling, i_busBrake}) tweens.killTarget(bar->lifeToken());
    tweens.fill(engine::tween::fillOf(*i_busPower), {.to = busPowers[v], .duration = 0.5f});
    tweens.fill(engine::tween::fillOf(*i_busTorque), {.to = busTorque[v], .duration = 0.3f});
    tweens.fill(engine::tween::fillOf(*i_busHandling), {.to = busHandling[v], .duration = 0.5f});
    tweens.fill(engine::tween::fillOf(*i_busBrake), {.to = busBrake[v], .duration = 0.3f});
}

// The old model has to be hidden before vehiclecount changes, as that is the only record of which
// one is showing. SetLock comes after the change because it reads the new value. With a single
// bus, next equals the current one and the model is hidden and shown again. The choice is stored
// even for a bus not owned; Play is what holds back the way on.
void vehicleSelection::show(std::int32_t next) {
    vehicle->child(static_cast<size_t>(vehiclecount)).setActive(false);
    vehiclecount = next;
    vehicle->child(static_cast<size_t>(vehiclecount)).setActive(true);
    settings().set(keys::vehicle, vehiclecount);
    for (engine::ui::Text* t : vehiclename) t->setText(vehiclenames[static_cast<size_t>(vehiclecount)]);
    SetProperties(vehiclecount);
    SetLock();
}

void vehicleSelection::NextVehicle(engine::SceneObject& /*obj*/) {
    sound->ButtonClickSound();
    const auto last = static_cast<std::int32_t>(vehicle->childCount()) - 1;
    // Wraps past the end: with 5 models last is 4, so from 4 the next would be 5 and becomes 0.
    show(vehiclecount + 1 > last ? 0 : vehiclecount + 1);
}

void vehicleSelection::PrevVehicle(engine::SceneObject& /*obj*/) {
    sound->ButtonClickSound();
    const auto last = static_cast<std::int32_t>(vehicle->childCount()) - 1;
    // Wraps the other way: from 0 the previous would be -1 and becomes last, 4 of 5 models.
    show(vehiclecount - 1 < 0 ? last : vehiclecount - 1);
}

void vehicleSelection::Play(engine::SceneObject& /*obj*/) {
    sound->ButtonClickSound();
    // No lock mark means the bus is owned and the scene changes. Otherwise cash picks the dialog:
    // at a price of 500, 499 opens lockedDialoge and exactly 500 opens BuyDialoge. Nothing is paid
    // here; that happens in BuyBtn.
    if (!vehiclelock->activeSelf()) {
        invoke("SceneChange", 0.0f, [this] { SceneChange(); });
    } else if (settings().get(keys::cash) < vehicleprices[static_cast<size_t>(vehiclecount)]) {
        lockedDialoge->setActive(true);
    } else {
        BuyDialoge->setActive(true);
    }
}

void vehicleSelection::SceneChange() { Pause::loadScene(engine(), engine().activeSceneIndex() + 1); }

void vehicleSelection::BuyBtn(engine::SceneObject& /*obj*/) {
    sound->ButtonClickSound();
    const std::int32_t price = vehicleprices[static_cast<size_t>(vehiclecount)];
    const std::int32_t cash = settings().get(keys::cash);
    // Cash is compared again here, so the purchase does not depend on Play having checked it, and
    // the subtraction below cannot go under zero.
    if (cash < price) {
        lockedDialoge->setActive(true);
        return;
    }
    // Both the new cash and the ownership are stored before the display is refreshed, because
    // setcash and SetLock read them back from the store. With 1200 cash and a price of 500, 700 is
    // stored and shown, the lock mark goes, and the next Play leaves the garage.
    settings().set(keys::cash, cash - price);
    settings().set(keys::vehicleLock(vehiclecount), keys::kOwned);
    setcash();
    SetLock();
    BuyDialoge->setActive(false);
    CongratsDialoge->setActive(true);
}

void vehicleSelection::BuyDialogeBack() {
    sound->ButtonClickSound();
    BuyDialoge->setActive(false);
}

void vehicleSelection::lockedOKBtn(engine::SceneObject& /*obj*/) { lockedDialoge->setActive(false); }

void vehicleSelection::CongratsOk() {
    sound->ButtonClickSound();
    CongratsDialoge->setActive(false);
}

void vehicleSelection::Back(engine::SceneObject& /*obj*/) {
    sound->ButtonClickSound();
    Pause::loadScene(engine(), engine().activeSceneIndex() - 1);
}

void vehicleSelection::update() {
    // Back to level selection, in free drive too.
    if (input().keyDown(engine::Key::Escape)) Pause::loadScene(engine(), engine().activeSceneIndex() - 1);
}

}  // namespace game
