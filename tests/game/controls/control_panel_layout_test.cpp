// The driving controls as laid out on a 1280 x 720 window and a phone-sized 960 x 540 one, in
// each control mode: all on the screen, none over another, big enough for a thumb, and clear of
// the HUD's top strip but for the pause button in the corner it leaves free.
#include <algorithm>

#include "controls/SteeringWheel.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/controls/panel_fixture.h"

namespace {

// An upright rectangle in screen pixels with y pointing up: min is the lower left corner, max the
// upper right. The name goes into the failure messages.
struct Box {
    const char* name;
    glm::vec2 min, max;
};

Box boxOf(const char* name, const engine::SceneObject& o) {
    const auto corners = o.getComponent<engine::ui::RectTransform>()->worldCorners();
    // Starts from a real corner, since starting from zero would stretch the box to the screen's
    // origin. Taking the least and greatest over the corners also works for a turned rectangle,
    // whose box then grows round it.
    Box b{name, corners[0], corners[0]};
    for (auto c : corners) {
        b.min = glm::min(b.min, c);
        b.max = glm::max(b.max, c);
    }
    return b;
}

// The comparisons are strict, so boxes that only share an edge don't count: 0 to 100 and 100 to
// 200 are clear of each other.
bool overlap(const Box& a, const Box& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

struct Layout : controlstest::PanelScene {};

TEST_F(Layout, EveryModeFitsBothScreensWithNothingOverlapping) {
    struct Mode {
        const char* what;
        void (*choose)(game::LevelDialogs&, engine::SceneObject&);
    };
    const Mode modes[] = {{"tilt", [](game::LevelDialogs& p, engine::SceneObject& b) { p.TiltControl(b); }},
                          {"buttons", [](game::LevelDialogs& p, engine::SceneObject& b) { p.ButtonControl(b); }},
                          {"wheel", [](game::LevelDialogs& p, engine::SceneObject& b) { p.SteerControl(b); }}};
    const glm::ivec2 screens[] = {{1280, 720}, {960, 540}};
    for (int traction : {1, 2}) {
        // Set before open(), after which either the handbrake or the gear box is the one on show.
        engine.settings().set(game::keys::traction, traction);
        open();
        handOver();
        for (const auto& mode : modes) {
            mode.choose(*levelDialogs, *dialogs.tiltChoice);
            for (glm::ivec2 screen : screens) {
                SCOPED_TRACE(std::string(mode.what) + " at " + std::to_string(screen.x) + " traction " +
                             std::to_string(traction));
                // No frame runs between this and the measuring, so the corners have to follow the
                // new size at once.
                engine.input().screenSize = screen;
                std::vector<Box> boxes = {
                    boxOf("accelerator", *controls.accelerator), boxOf("brake", *controls.brakePedal),
                    boxOf("horn", *controls.buttons.horn),           boxOf("camera", *controls.buttons.camera),
                    boxOf("radio", *controls.buttons.radio),         boxOf("left signal", *controls.buttons.leftSignal),
                    boxOf("hazard", *controls.buttons.hazard),       boxOf("right signal", *controls.buttons.rightSignal),
                };
                boxes.push_back(traction == 1 ? boxOf("handbrake", *controls.handbrake)
                                              : boxOf("gears", *controls.gearBox));
                // Only the steering controls on show are measured; a hidden one could raise
                // overlaps that no player would see.
                if (panel->steerbuttoncontrols->activeSelf()) {
                    boxes.push_back(boxOf("left", *controls.buttons.steerLeft));
                    boxes.push_back(boxOf("right", *controls.buttons.steerRight));
                }
                if (panel->steercontrols->activeSelf())
                    boxes.push_back(boxOf("wheel", controls.wheel->UI_Element->object()));
                // Kept out of the list because it alone may stand in the HUD's strip; it is held
                // to its own limits below.
                const Box pause = boxOf("pause", *controls.pause);
                // The HUD's strip: the top 250 of 720 reference units.
                const float stripBottom = static_cast<float>(screen.y) * (1.0f - 250.0f / 720.0f);
                // A thumb's width on a phone-sized screen: 60 of its 540 pixels' height.
                const float thumb = static_cast<float>(screen.y) * 60.0f / 540.0f;
                for (size_t i = 0; i < boxes.size(); ++i) {
                    const Box& a = boxes[i];
                    EXPECT_GE(a.min.x, 0.0f) << a.name;
                    EXPECT_GE(a.min.y, 0.0f) << a.name;
                    EXPECT_LE(a.max.x, static_cast<float>(screen.x)) << a.name;
                    // The limit is 470 on the 720 high screen and 352.5 on the 540 high one.
                    EXPECT_LE(a.max.y, stripBottom) << a.name << " reaches into the HUD";
                    // The shorter side counts: at least 80 pixels at 720 high, 60 at 540.
                    EXPECT_GE(std::min(a.max.x - a.min.x, a.max.y - a.min.y), thumb) << a.name;
                    for (size_t j = i + 1; j < boxes.size(); ++j)
                        EXPECT_FALSE(overlap(a, boxes[j])) << a.name << " over " << boxes[j].name;
                    EXPECT_FALSE(overlap(a, pause)) << a.name;
                }
                EXPECT_LE(pause.max.y, static_cast<float>(screen.y));
                // The button starts at most 120 reference units from the right edge: at 1160 or
                // beyond on 1280 x 720, at 870 or beyond on 960 x 540.
                EXPECT_GE(pause.min.x, static_cast<float>(screen.x) - 120.0f * screen.y / 720.0f);
            }
            engine.input().screenSize = {1280, 720};
        }
        // Empties the settings, so that nothing set in this round is left for the next.
        engine.settings().replaceAll({});
    }
}

TEST_F(Layout, TheWheelTurnsAboutItsCentreAndStaysOnTheScreen) {
    open();
    handOver();
    levelDialogs->SteerControl(*dialogs.wheelChoice);
    game::SteeringWheel& wheel = *controls.wheel;
    const engine::SceneObject& image = wheel.UI_Element->object();
    // One height and three widths, so a centre worked out for one shape of screen and then kept
    // would show.
    for (glm::ivec2 screen : {glm::ivec2{1280, 720}, glm::ivec2{1600, 720}, glm::ivec2{960, 720}}) {
        SCOPED_TRACE(std::to_string(screen.x) + " x " + std::to_string(screen.y));
        engine.input().screenSize = screen;
        wheel.wheelAngle = 0.0f;
        engine.runFrame(controlstest::kFrame);
        // The wheel is a disc: turned about its centre it covers what it covered straight.
        const Box straight = boxOf("straight", image);
        EXPECT_GE(straight.min.x, 0.0f);
        EXPECT_GE(straight.min.y, 0.0f);
        // A turned rectangle needs a larger upright box, about 1.4 times the side for a square at
        // 50 degrees, so only the centres are compared. They agree when the image turns about its
        // middle; about a corner, the centre would swing away.
        for (float angle : {-50.0f, 25.0f, 50.0f}) {
            wheel.wheelBeingHeld = true;  // held there: no spring back
            wheel.wheelAngle = angle;
            engine.runFrame(controlstest::kFrame);
            const Box turned = boxOf("turned", image);
            const glm::vec2 centre = (turned.min + turned.max) * 0.5f;
            EXPECT_NEAR(centre.x, (straight.min.x + straight.max.x) * 0.5f, 0.5f) << angle;
            EXPECT_NEAR(centre.y, (straight.min.y + straight.max.y) * 0.5f, 0.5f) << angle;
            EXPECT_NEAR(wheel.centerPoint.x, centre.x, 0.5f) << "the centre it steers by, after a resize";
            EXPECT_NEAR(wheel.centerPoint.y, centre.y, 0.5f);
        }
        wheel.wheelBeingHeld = false;
    }
}

}  // namespace
