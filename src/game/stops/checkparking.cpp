// The road of one stop: contact with all four volumes, the bar counted in frames, then boarding
// with the bus held, or at the final stop the riders' walk and the level's completion.
#include "stops/checkparking.h"

#include <string>

#include "controls/DrivingPanel.h"
#include "core/Constants.h"
#include "core/level_links.h"
#include "core/scene_names.h"
#include "core/settings_keys.h"
#include "engine/animation/animator.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/settings_store.h"
#include "engine/ui/image.h"
#include "engine/wiring.h"
#include "presentation/CameraController.h"
#include "presentation/SoundManager.h"
#include "stops/StopZone.h"
#include "stops/characterMovement.h"
#include "vehicle/vehicle_audio.h"
#include "vehicle/vehicle_controller.h"
#include "waypoints/path_mover.h"

namespace game {
namespace {

// A traffic car's volume may sit on a child of the car; the tag is on the car.
bool isTrafficCar(const engine::Collider& c) {
    return c.object().compareTag(names::tag::trafficCar) || c.bodyObject().compareTag(names::tag::trafficCar);
}

void setTrafficCarSpeed(const engine::Collider& car, float speed) {
    if (auto* mover = car.object().getComponentInParent<engine::waypoints::PathMover>()) mover->changeSpeed(speed);
}

void setWalking(engine::SceneObject& figure) {
    if (auto* animator = figure.getComponentInChildren<engine::animation::Animator>(true)) animator->setBool(names::anim::walk, true);
}

}  // namespace

// The flag parksucces is static, so it outlives any one component; clearing it here keeps a value
// left from before from starting a boarding in the first update().
void checkparking::start() {
    engine::requireWired(*this, {BUSGAME_WIRED(parkingbar), BUSGAME_WIRED(controls), BUSGAME_WIRED(sound),
                                 BUSGAME_WIRED(gamecond), BUSGAME_WIRED(campos), BUSGAME_WIRED(controllers),
                                 BUSGAME_WIRED(SchoolLastParking)});
    bar_ = engine::Handle<engine::ui::Image>(parkingbar->getComponent<engine::ui::Image>());
    passengerloaded = false;
    passengerloadcount = 0;
    parksucces = false;
}

// The flags are set anew on each report of contact, not just at its start, so they come back after
// serveStop() clears them if the bus still touches the markers. Flag i belongs to pad tag i, here
// and in onTriggerExit().
void checkparking::onTriggerStay(engine::Collider& other) {
    bool* flags[4] = {&park1, &park2, &park3, &park4};
    for (int i = 0; i < 4; ++i) {
        if (!other.object().compareTag(names::tag::pads[i])) continue;
        *flags[i] = true;
        if (StopZone* zone = other.object().getComponentInParent<StopZone>())
            parkingobj = engine::Handle<engine::SceneObject>(&zone->object());
    }
    if (isTrafficCar(other)) {
        setTrafficCarSpeed(other, 0.0f);
        // Contact is reported repeatedly, so this latch gives one horn until a traffic car's exit
        // clears it.
        if (!traficSoundOn) {
            traficSoundOn = true;
            sound->TraficHornSound();
        }
    }
}

void checkparking::onTriggerExit(engine::Collider& other) {
    if (isTrafficCar(other)) {
        traficSoundOn = false;
        setTrafficCarSpeed(other, kTrafficResumeSpeed);
    }
    bool* flags[4] = {&park1, &park2, &park3, &park4};
    for (int i = 0; i < 4; ++i) {
        // Losing one marker throws away the whole fill: at 0.6, leaving one pad drops the bar to 0
        // while the other three flags stay set, and touching it again starts the count over.
        if (!other.object().compareTag(names::tag::pads[i])) continue;
        *flags[i] = false;
        done = false;
        parkingcomplete = false;
        setBarFill(0.0f);
    }
}

void checkparking::update() {
    // The latch makes one full contact start one fill; without it, parkingcomplete would be set
    // again on every frame.
    if (park1 && park2 && park3 && park4 && !done) {
        done = true;
        parkingcomplete = true;
    }
    if (parkingcomplete) {
        // Counted in frames, so the bar fills on while the game is paused.
        if (barFill() < 1.0f) setBarFill(barFill() + kFillPerFrame);
        else serveStop();
    }
    // When serveStop() has just set the flag, boarding starts in this same frame, and
    // startBoarding() clears it before returning, so one served stop starts one boarding.
    if (parksucces) {
        startBoarding();
    } else if (activevehicle) {
        handBack();
    }
}

void checkparking::serveStop() {
    setBarFill(0.0f);
    parkingcomplete = false;
    park1 = park2 = park3 = park4 = false;
    ++passengerloadcount;
    const int stops = Constants::passenger;
    // With Constants::passenger at 3, the first and second stops only board; the third opens the
    // final stop's zone if the level allows and still boards; the fourth sets passengerloaded and
    // takes the final branch.
    if (passengerloadcount == stops) {
        if (settings().get(keys::levelno) <= levelCount) stopZoneOf(SchoolLastParking)->open();
    } else if (passengerloadcount >= stops + 1) {
        passengerloaded = true;
    }
    if (passengerloaded) {
        runFinalStop();
        return;
    }
    engine::debugLog("passengerloaded is not true : False");
    campos->SetDefaultCam(object());
    parksucces = true;
}

void checkparking::runFinalStop() {
    if (engine::SceneObject* riders = object().findChild(names::child::riders)) {
        for (size_t i = 0; i < riders->childCount(); ++i) {
            engine::SceneObject& rider = riders->child(i);
            rider.setActive(true);
            setWalking(rider);
        }
    }
    controls->setActive(false);
    // Nothing releases this hold: handBack() needs activevehicle, which is set only after a
    // boarding.
    setHeld(true);
    controllers->BreakButtonPressed();
    campos->RotateCam(object());
    startRoutine(gamecolpete());
    sound->ChildHurrah();
    // `done` stays set: the bar does not run again at the final stop.
}

// Needs parkingobj to name a zone, which onTriggerStay() fills in from the touched marker's
// parents. Whatever is held or switched off here must be undone in handBack().
void checkparking::startBoarding() {
    startRoutine(characterDelay());
    // The zone's markers go after this step, so the contacts they end are reported to a stop
    // component that has finished serving.
    stopZoneOf(parkingobj.get())->close();
    controls->setActive(false);
    setHeld(true);
    if (auto* audio = object().getComponent<engine::vehicle::VehicleAudio>()) audio->setEnabled(false);
    controllers->BreakButtonPressed();
    // Rearms the latch in update() so that the next stop's markers can start a new fill.
    done = false;
    parksucces = false;
}

void checkparking::handBack() {
    activevehicle = false;
    controls->setActive(true);
    setHeld(false);
    if (auto* audio = object().getComponent<engine::vehicle::VehicleAudio>()) audio->setEnabled(true);
    controllers->BreakButtonReleased();
}

// Sends off one passenger per run, then starts itself again for the next. With three waiting, they
// leave at 0, 0.5 and 1 second, the count ends at 1.5, and the hand-back comes at about 4. The
// group needs at least one child, since child(count) is read before the count is checked.
engine::Routine checkparking::characterDelay() {
    passenger = engine::Handle<engine::SceneObject>(stopZoneOf(parkingobj.get())->waiting);
    engine::SceneObject& waiting = passenger->child(static_cast<size_t>(count));
    // Enabling the component starts the walk to the door; setWalking() only switches the
    // animation.
    if (auto* walker = waiting.getComponent<characterMovement>()) walker->setEnabled(true);
    setWalking(waiting);
    co_await engine::wait(kBoardingInterval);
    ++count;
    if (count < static_cast<int>(passenger->childCount())) {
        startRoutine(characterDelay());
    } else {
        // The index is shared by all stops, so the next one must begin at child 0 again.
        count = 0;
        startRoutine(parkaccessfalse());
    }
}

engine::Routine checkparking::parkaccessfalse() {
    co_await engine::wait(kSettleSeconds);
    // The next update() sees this and calls handBack(), but only while parksucces is false, as
    // that branch is tested first.
    activevehicle = true;
    parksucces = false;
}

engine::Routine checkparking::gamecolpete() {
    co_await engine::wait(kCompleteDelay);
    gamecond->LevelComplete();
}

void checkparking::setHeld(bool held) {
    if (auto* controller = object().getComponent<engine::vehicle::VehicleController>()) controller->setFrozen(held);
}

// Without a bar the fill reads 0, so it never reaches the 1 that update() waits for before serving
// a stop.
float checkparking::barFill() const { return bar_ ? bar_->fillAmount() : 0.0f; }

// The bar may go first when the scene unloads, while the bus's last contacts still end.
void checkparking::setBarFill(float fill) {
    if (bar_) bar_->setFillAmount(fill);
}

}  // namespace game
