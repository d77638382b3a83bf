// The HUD's pieces in the game's look: panels in the top strip, a round speedometer with a needle
// that turns one degree a km/h, and the fade overlay with its animator.
#include "presentation/hud.h"

#include <cmath>
#include <string>

#include "content/animations.h"
#include "content/ui_kit.h"
#include "engine/animation/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "presentation/CameraFading.h"
#include "presentation/FPSDisplay.h"
#include "presentation/SpeedoMeterWorking.h"

namespace game {
namespace {

namespace kit = content::ui;
using engine::SceneObject;
namespace eu = engine::ui;

constexpr int kHudLayer = 100;   // over the town, under the driving controls
constexpr int kFadeLayer = 400;  // over the controls and dialogs

// The dial's scale: 0 km/h at the lower left, 240 at the lower right, the needle turning
// clockwise one degree per km/h in between.
constexpr float kDialTop = 240.0f;
constexpr float kZeroAngle = 120.0f;  // degrees anticlockwise from straight up

eu::Text& plainText(SceneObject& parent, const std::string& name, const std::string& text, float size,
                    eu::TextAnchor align, bool bold, glm::vec4 colour) {
    eu::Text& t = kit::label(parent, name, text, size, align, bold, colour);
    t.object().getComponent<eu::RectTransform>()->stretch({0, 0}, {1, 1}, {12, 4}, {12, 4});
    return t;
}

void buildCash(SceneObject& hud, HudParts& parts) {
    SceneObject& box = kit::element(hud, "Cash", {0, 1}, {24, -20}, {290, 70});
    kit::panel(box, kit::colours::panel, 20.0f, false);
    SceneObject& coin = kit::element(box, "coin", {0, 0.5f}, {0, 0.5f}, {12, 0}, {48, 48});
    auto& disc = coin.addComponent<eu::Image>();
    disc.sprite = eu::discSprite(128);
    disc.colour = kit::colours::accent;
    disc.raycastTarget = false;
    kit::label(coin, "sign", "$", 30.0f, eu::TextAnchor::MiddleCenter, true, kit::colours::panel);
    SceneObject& amount = kit::element(box, "amount", {0, 0}, {0, 0}, {66, 0}, {220, 70});
    parts.cashtext = &plainText(amount, "text", "0", 36.0f, eu::TextAnchor::MiddleLeft, true, kit::colours::accent);
}

void buildCountdown(SceneObject& hud, HudParts& parts) {
    SceneObject& box = kit::element(hud, "Timer", {0.5f, 1}, {0, -20}, {230, 70});
    kit::panel(box, kit::colours::panel, 20.0f, false);
    SceneObject& time = kit::filler(box, "time");
    auto& t = time.addComponent<eu::Text>();
    t.setText("09 : 59");
    t.fontSize = 40.0f;
    t.font = eu::FontStyle::Bold;
    t.colour = kit::colours::text;
    t.shadowColour = kit::colours::shadow;
    t.bestFit = true;
    t.minSize = 24.0f;
    parts.time = &time;
}

void buildParkingBar(SceneObject& hud, HudParts& parts) {
    SceneObject& box = kit::element(hud, "Parking", {0.5f, 1}, {0, -102}, {420, 40});
    // The parking sign: a white P on blue.
    SceneObject& sign = kit::element(box, "sign", {0, 0.5f}, {0, 0}, {40, 40});
    kit::panel(sign, kit::colours::action, 8.0f, false);
    kit::label(sign, "P", "P", 30.0f, eu::TextAnchor::MiddleCenter, true, kit::colours::text);
    eu::Image& fill = kit::bar(box, "bar", {1, 0.5f}, {0, 0}, {370, 28});
    parts.parkingbar = &fill.object();
}

void buildStopGuide(SceneObject& hud, HudParts& parts) {
    parts.stopGuide = &kit::element(hud, "StopGuide", {0.5f, 1}, {0, -156}, {300, 90});
}

void buildFrameRate(SceneObject& hud, HudParts& parts) {
    SceneObject& box = kit::element(hud, "FrameRate", {0, 1}, {24, -100}, {290, 40});
    auto& t = box.addComponent<eu::Text>();
    t.fontSize = 24.0f;
    t.alignment = eu::TextAnchor::MiddleLeft;
    t.font = eu::FontStyle::Bold;
    t.colour = kit::colours::text;
    t.outlineColour = {0, 0, 0, 0.85f};
    t.raycastTarget = false;
    parts.fpsText = &t;
    auto& fps = hud.addComponent<FPSDisplay>();
    fps.text = &t;
    parts.fps = &fps;
}

void buildSpeedometer(SceneObject& hud, HudParts& parts) {
    const float size = HudLayout::kSpeedoSize;
    const float radius = size * 0.5f;
    // Top right, beside the corner kept for the pause button: down at the bottom centre it would
    // cover the back of the bus the follow camera looks at.
    SceneObject& dial = kit::element(hud, "Speedometer", {1, 1}, {1, 1}, {-(HudLayout::kCornerFree + 12.0f), -16},
                                     {size, size});
    auto& face = dial.addComponent<eu::Image>();
    face.sprite = eu::discSprite(256);
    face.colour = kit::colours::panel;
    face.raycastTarget = false;
    SceneObject& rim = kit::filler(dial, "rim");
    auto& ring = rim.addComponent<eu::Image>();
    ring.sprite = eu::ringSprite(256, 0.05f);
    ring.colour = {1, 1, 1, 0.35f};
    ring.raycastTarget = false;

    // Marks every 20 km/h, numbered every 40.
    for (int kmh = 0; kmh <= static_cast<int>(kDialTop); kmh += 20) {
        const float angle = glm::radians(kZeroAngle - static_cast<float>(kmh));
        const glm::vec2 dir(-std::sin(angle), std::cos(angle));
        const bool major = kmh % 40 == 0;
        const float length = major ? 16.0f : 9.0f;
        SceneObject& tick = kit::element(dial, "mark" + std::to_string(kmh), {0.5f, 0.5f}, {0.5f, 0.5f},
                                         dir * (radius - 10.0f - length * 0.5f), {major ? 4.0f : 3.0f, length});
        tick.setLocalEulerDegrees({0, 0, glm::degrees(angle)});
        auto& mark = tick.addComponent<eu::Image>();
        mark.colour = major ? kit::colours::text : glm::vec4(1, 1, 1, 0.6f);
        mark.raycastTarget = false;
        if (major) {
            SceneObject& number = kit::element(dial, "number" + std::to_string(kmh), {0.5f, 0.5f}, {0.5f, 0.5f},
                                               dir * (radius - 48.0f), {48, 26});
            auto& t = number.addComponent<eu::Text>();
            t.setText(std::to_string(kmh));
            t.fontSize = 21.0f;
            t.colour = {1, 1, 1, 0.85f};
            t.raycastTarget = false;
        }
    }

    // The needle points straight up in its own frame; its holder turns it to the zero mark, so the
    // speedometer's turn of -kph about z reads as km/h on the dial.
    SceneObject& holder = kit::element(dial, "needleZero", {0.5f, 0.5f}, {0, 0}, {0, 0});
    holder.setLocalEulerDegrees({0, 0, kZeroAngle});
    SceneObject& needle = kit::element(holder, "needle", {0.5f, 0.5f}, {0.5f, 0.08f}, {0, 0}, {7, radius - 16.0f});
    auto& needleImage = needle.addComponent<eu::Image>();
    needleImage.sprite = eu::roundedRectSprite(6.0f, 2.0f);
    needleImage.type = eu::Image::Type::Sliced;
    needleImage.colour = kit::colours::stop;
    needleImage.raycastTarget = false;
    parts.needleSprite = &needleImage;
    SceneObject& hub = kit::element(dial, "hub", {0.5f, 0.5f}, {0, 0}, {22, 22});
    auto& hubImage = hub.addComponent<eu::Image>();
    hubImage.sprite = eu::discSprite(64);
    hubImage.colour = kit::colours::text;
    hubImage.raycastTarget = false;

    SceneObject& readout = kit::element(dial, "speed", {0.5f, 0}, {0.5f, 0}, {0, 34}, {120, 44});
    parts.sppedText = &plainText(readout, "text", "0", 40.0f, eu::TextAnchor::MiddleCenter, true, kit::colours::accent);
    SceneObject& unit = kit::element(dial, "unit", {0.5f, 0}, {0.5f, 0}, {0, 14}, {90, 24});
    kit::label(unit, "text", "km/h", 18.0f, eu::TextAnchor::MiddleCenter, false, {1, 1, 1, 0.8f});
}

void buildFade(SceneObject& canvasParent, const HudSpec& spec, HudParts& parts) {
    eu::Canvas& canvas = kit::canvas(canvasParent, "Fade", kFadeLayer);
    SceneObject& overlay = kit::filler(canvas.object(), "FadeOverlay");
    auto& black = overlay.addComponent<eu::Image>();
    black.colour = {0, 0, 0, 0};
    // Even while clear it covers the screen: it must not take the presses meant for the controls.
    black.raycastTarget = false;
    parts.fadeAnimator =
        &overlay.addComponent<engine::animation::Animator>(content::fadeOverlayController(spec.fadeSeconds));
    parts.fading = &overlay.addComponent<CameraFading>();
    parts.fadeOverlay = &overlay;
}

}  // namespace

HudParts buildHud(SceneObject& canvasParent, const HudSpec& spec) {
    HudParts parts;
    eu::Canvas& canvas = kit::canvas(canvasParent, "HUD", kHudLayer);
    SceneObject& hud = canvas.object();
    parts.root = &hud;
    buildCash(hud, parts);
    buildFrameRate(hud, parts);
    buildCountdown(hud, parts);
    buildParkingBar(hud, parts);
    buildStopGuide(hud, parts);
    buildSpeedometer(hud, parts);
    buildFade(canvasParent, spec, parts);
    return parts;
}

SpeedoMeterWorking& attachSpeedometer(SceneObject& vehicle, const HudParts& hud) {
    auto& speedo = vehicle.addComponent<SpeedoMeterWorking>();
    speedo.needleSprite = hud.needleSprite;
    speedo.sppedText = hud.sppedText;
    return speedo;
}

}  // namespace game
