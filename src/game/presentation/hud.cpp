// The HUD's pieces in the game's look: panels in the top strip, a round speedometer with a needle
// that turns one degree a km/h, and the fade overlay with its animator.
#include "presentation/hud.h"

#include <cmath>
#include <string>

#include "content/animations.h"
#include "content/ui_kit.h"
#include "core/scene_names.h"
#include "engine/animation/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "presentation/CameraFading.h"
#include "presentation/FPSDisplay.h"
#include "presentation/hud_art.h"
#include "presentation/SpeedoMeterWorking.h"
#include "services/AdClearance.h"

namespace game {
namespace {

namespace kit = content::ui;
using engine::SceneObject;
namespace eu = engine::ui;

// The dial's scale: 0 km/h at the lower left, 240 at the lower right, the needle turning
// clockwise one degree per km/h in between.
constexpr float kDialTop = 240.0f;
constexpr float kZeroAngle = 120.0f;  // degrees anticlockwise from straight up

namespace anchors = kit::anchors;
using kit::Place;


SceneObject& buildCash(SceneObject& hud, HudParts& parts) {
    SceneObject& box = kit::element(
        hud, names::ui::cash, {.anchor = anchors::topLeft, .pivot = anchors::topLeft, .position = {24, -20}, .size = {290, 70}});
    kit::panel(box, kit::colours::panel, 20.0f, false);
    SceneObject& coin = kit::element(
        box, "coin", {.anchor = anchors::middleLeft, .pivot = anchors::middleLeft, .position = {12, 0}, .size = {48, 48}});
    hudPicture(coin, kit::colours::accent, eu::discSprite(128));
    kit::label(coin, "sign", "$", {.size = 30.0f, .bold = true, .colour = kit::colours::panel});
    SceneObject& amount = kit::element(box, "amount",
                                       {.anchor = anchors::bottomLeft, .pivot = anchors::bottomLeft,
                                        .position = {70, 0}, .size = {210, 70}});
    parts.cashtext = &kit::label(amount, "text", "0",
                                 {.size = 36.0f, .align = eu::TextAnchor::MiddleLeft, .bold = true,
                                  .colour = kit::colours::accent});
    return box;
}

void buildCountdown(SceneObject& hud, HudParts& parts) {
    SceneObject& box = kit::element(
        hud, "Timer", {.anchor = anchors::topCentre, .pivot = anchors::topCentre, .position = {0, -20}, .size = {230, 70}});
    kit::panel(box, kit::colours::panel, 20.0f, false);
    // The countdown's own object carries the text: the timer writes it there.
    parts.time = &kit::label(box, "time", "09 : 59", {.size = 40.0f, .bold = true}).object();
}

void buildParkingBar(SceneObject& hud, HudParts& parts) {
    SceneObject& box = kit::element(hud, "Parking",
                                    {.anchor = anchors::topCentre, .pivot = anchors::topCentre,
                                     .position = {0, -102}, .size = {420, 40}});
    // The parking sign: a white P on blue.
    SceneObject& sign = kit::element(
        box, "sign", {.anchor = anchors::middleLeft, .pivot = anchors::middleLeft, .size = {40, 40}});
    kit::panel(sign, kit::colours::action, 8.0f, false);
    kit::label(sign, "P", "P", {.size = 30.0f, .bold = true});
    eu::Image& fill = kit::bar(
        box, "bar", {.anchor = anchors::middleRight, .pivot = anchors::middleRight, .size = {370, 28}});
    parts.parkingbar = &fill.object();
}

// On the left, not over the middle of the road: the light ahead and the bay's arrows stand there.
// Hung under the cash box, so wherever the top of the HUD goes they go with it, below the
// frame-rate readout's line.
void buildDrivingAidPlaces(SceneObject& cash, HudParts& parts) {
    parts.stopGuide = &kit::element(cash, "StopGuide",
                                    {.anchor = anchors::bottomLeft, .pivot = anchors::topLeft,
                                     .position = {0, -62}, .size = {330, 84}});
    parts.parkingAid = &kit::element(cash, "ParkingAid",
                                     {.anchor = anchors::bottomLeft, .pivot = anchors::topLeft,
                                      .position = {0, -156}, .size = {330, 104}});
}

void buildFrameRate(SceneObject& hud, HudParts& parts) {
    SceneObject& box = kit::element(hud, "FrameRate",
                                    {.anchor = anchors::topLeft, .pivot = anchors::topLeft,
                                     .position = {24, -100}, .size = {290, 40}});
    eu::Text& t = kit::label(box, "text", "", {.size = 24.0f, .align = eu::TextAnchor::MiddleLeft, .bold = true});
    t.outlineColour = {0, 0, 0, 0.85f};
    // In a window the readout also gives the render scale: one line, smaller, rather than two.
    t.wrap = false;
    t.bestFit = true;
    t.minSize = 16.0f;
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
    SceneObject& dial = kit::element(hud, "Speedometer",
                                     {.anchor = anchors::topRight, .pivot = anchors::topRight,
                                      .position = {-(HudLayout::kCornerFree + 12.0f), -16}, .size = {size, size}});
    parts.speedometer = &dial;
    hudPicture(dial, kit::colours::panel, eu::discSprite(256));
    hudPicture(kit::filler(dial, "rim"), {1, 1, 1, 0.35f}, eu::ringSprite(256, 0.05f));

    // Marks every 20 km/h, numbered every 40.
    for (int kmh = 0; kmh <= static_cast<int>(kDialTop); kmh += 20) {
        const float angle = glm::radians(kZeroAngle - static_cast<float>(kmh));
        const glm::vec2 dir(-std::sin(angle), std::cos(angle));
        const bool major = kmh % 40 == 0;
        const float length = major ? 16.0f : 9.0f;
        SceneObject& tick = kit::element(dial, "mark" + std::to_string(kmh),
                                         {.position = dir * (radius - 10.0f - length * 0.5f),
                                          .size = {major ? 4.0f : 3.0f, length}});
        tick.setLocalEulerDegrees({0, 0, glm::degrees(angle)});
        hudPicture(tick, major ? kit::colours::text : glm::vec4(1, 1, 1, 0.6f));
        if (major) {
            SceneObject& number = kit::element(dial, "number" + std::to_string(kmh),
                                               {.position = dir * (radius - 48.0f), .size = {48, 26}});
            kit::label(number, "text", std::to_string(kmh), {.size = 21.0f, .colour = {1, 1, 1, 0.85f}});
        }
    }

    // The needle points straight up in its own frame; its holder turns it to the zero mark, so the
    // speedometer's turn of -kph about z reads as km/h on the dial.
    SceneObject& holder = kit::element(dial, "needleZero", {.size = {0, 0}});
    holder.setLocalEulerDegrees({0, 0, kZeroAngle});
    SceneObject& needle = kit::element(holder, "needle", {.pivot = {0.5f, 0.08f}, .size = {7, radius - 16.0f}});
    eu::Image& needleImage = hudPicture(needle, kit::colours::stop, eu::roundedRectSprite(6.0f, 2.0f));
    needleImage.type = eu::Image::Type::Sliced;
    parts.needleSprite = &needleImage;
    hudPicture(kit::element(dial, "hub", {.size = {22, 22}}), kit::colours::text, eu::discSprite(64));

    SceneObject& readout = kit::element(dial, "speed",
                                        {.anchor = anchors::bottomCentre, .pivot = anchors::bottomCentre,
                                         .position = {0, 34}, .size = {120, 44}});
    parts.sppedText = &kit::label(readout, "text", "0", {.size = 40.0f, .bold = true, .colour = kit::colours::accent});
    SceneObject& unit = kit::element(dial, "unit",
                                     {.anchor = anchors::bottomCentre, .pivot = anchors::bottomCentre,
                                      .position = {0, 14}, .size = {90, 24}});
    kit::label(unit, "text", "km/h", {.size = 18.0f, .colour = {1, 1, 1, 0.8f}});
}

void buildFade(SceneObject& canvasParent, const HudSpec& spec, HudParts& parts) {
    eu::Canvas& canvas = kit::canvas(canvasParent, "Fade", kit::layers::fade);
    SceneObject& overlay = kit::filler(canvas.object(), "FadeOverlay");
    // Even while clear it covers the screen: it must not take the presses meant for the controls.
    hudPicture(overlay, {0, 0, 0, 0});
    parts.fadeAnimator =
        &overlay.addComponent<engine::animation::Animator>(content::fadeOverlayController(spec.fadeSeconds));
    parts.fading = &overlay.addComponent<CameraFading>();
    parts.fadeOverlay = &overlay;
}

}  // namespace

HudParts buildHud(SceneObject& canvasParent, const HudSpec& spec) {
    HudParts parts;
    eu::Canvas& canvas = kit::canvas(canvasParent, "HUD", kit::layers::hud);
    SceneObject& hud = canvas.object();
    hud.addComponent<AdClearance>();  // the top row moves below the banner while one shows
    parts.root = &hud;
    SceneObject& cash = buildCash(hud, parts);
    buildFrameRate(hud, parts);
    buildCountdown(hud, parts);
    buildParkingBar(hud, parts);
    buildDrivingAidPlaces(cash, parts);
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
