// buildHud: the play scene's heads-up display over the town (cash, countdown, speedometer, parking
// bar, frame-rate readout, the place of the stop guide) and the full-screen fade overlay.
#pragma once

#include "engine/scene_object.h"

namespace engine::animation {
class Animator;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class CameraFading;
class FPSDisplay;
class SpeedoMeterWorking;

struct HudSpec {
    float fadeSeconds = 1.0f;  // one dip of the hand-over fade, dark and back
};

// Where the HUD sits, in canvas units of the 1280 x 720 reference, so the control panel can keep
// clear of it: the HUD keeps to the top kTopStripDepth units of the screen and leaves the top-right
// corner, kCornerFree across, for the pause button. The speedometer stands at the right of the strip.
// The driving aids keep to the left edge, under the cash, clear of the road ahead and its lights:
// the guide inside the strip and, near a bay only, the parking aid just under it, where the left
// lanes are (kAidsColumnDepth units down from the top, above the steering wheel).
struct HudLayout {
    static constexpr float kTopStripDepth = 250.0f;
    static constexpr float kCornerFree = 120.0f;
    static constexpr float kSpeedoSize = 210.0f;
    static constexpr float kAidsColumnDepth = 360.0f;
};

struct HudParts {
    engine::SceneObject* root = nullptr;         // the HUD canvas
    engine::ui::Text* cashtext = nullptr;        // LevelManager's cash readout
    engine::SceneObject* time = nullptr;         // TimeerScript's countdown: carries its Text
    engine::ui::Image* needleSprite = nullptr;   // SpeedoMeterWorking's needle
    engine::ui::Text* sppedText = nullptr;       // SpeedoMeterWorking's number
    engine::SceneObject* parkingbar = nullptr;   // the parking bar's fill: an Image filled from the left, empty
    engine::ui::Text* fpsText = nullptr;
    FPSDisplay* fps = nullptr;                   // on the HUD canvas, toggled with F3
    engine::SceneObject* stopGuide = nullptr;    // empty: the arrow and distance to the next stop go here
    engine::SceneObject* parkingAid = nullptr;   // empty, under the guide: the pads' state near a bay
    engine::SceneObject* speedometer = nullptr;  // the dial, which the gear letter sits beside
    engine::SceneObject* fadeOverlay = nullptr;  // on its own canvas above everything the play scene shows
    engine::animation::Animator* fadeAnimator = nullptr;  // "isfade"
    CameraFading* fading = nullptr;
};

HudParts buildHud(engine::SceneObject& canvasParent, const HudSpec& spec = {});

// Puts a speedometer on `vehicle` (next to its rigid body) that drives the HUD's needle and number.
// Each bus of the garage gets one; only the shown bus's runs.
SpeedoMeterWorking& attachSpeedometer(engine::SceneObject& vehicle, const HudParts& hud);

}  // namespace game
