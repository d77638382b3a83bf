// The dashboard reads the controller's state every frame and never writes to it.
#include "presentation/SandboxDashboard.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "content/vehicle_meshes.h"
#include "core/settings_keys.h"
#include "engine/render/light.h"
#include "engine/render/render_scene.h"
#include "engine/settings_store.h"
#include "engine/ui/text.h"
#include "vehicle/vehicle_controller.h"

namespace game {

void SandboxDashboard::start() {
    // The low graphics setting starts without shadows, as in the game.
    if (settings().get(keys::graphics) == 1) setShadows(false);
    // Comes after the shadow choice above, because setShadows leaves the help line alone and its
    // on/off word is read from shadowsOn_.
    showHelp();
}

void SandboxDashboard::update() {
    if (input().keyDown(kShadowKey)) {
        setShadows(!shadowsOn_);
        showHelp();
    }
    wheels_.steerAngle = car_.steerAngleDegrees();
    // Either brake lights the lamps, and any input above 0 is enough.
    const bool braking = car_.brakeInput > 0.0f || car_.handbrakeInput > 0.0f;
    // Switches the object only when its state differs, so holding the brake does not set it again
    // every frame.
    if (backlights_.activeSelf() != braking) backlights_.setActive(braking);
    char text[32];
    // Drops the sign, then cuts the fraction: reversing at -47.9 reads 47 km/h.
    std::snprintf(text, sizeof text, "%d km/h", static_cast<int>(std::abs(car_.speedKmh())));
    speed_.setText(text);
}

void SandboxDashboard::setShadows(bool on) {
    shadowsOn_ = on;
    // Without a main light only the flag changes, and the help line still follows it.
    if (auto* sun = engine::render::mainLight(engine()))
        sun->shadows = on ? engine::render::LightShadows::Soft : engine::render::LightShadows::None;
}

void SandboxDashboard::showHelp() {
    help_.setText(std::string("Arrows/WASD drive  \u00b7  Space handbrake  \u00b7  Return reset  \u00b7  G shadows ") +
                  (shadowsOn_ ? "on" : "off") + "  \u00b7  F11 full screen");
}

}  // namespace game
