// The HUD as the play scene gets it: every piece wired and on screen at the desktop and the phone
// size, the needle reading on the dial's marks, the fade overlay dipping, the readout on F3.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/scene_names.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/engine_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "presentation/CameraFading.h"
#include "presentation/FPSDisplay.h"
#include "presentation/SpeedoMeterWorking.h"
#include "presentation/hud.h"

namespace {

using engine::SceneObject;
using engine::ui::Rect;
// Builds the HUD in an otherwise empty scene, lays it out for a given screen and checks the pieces
// through the handles in HudParts. Layout checks compare screen rectangles taken from the
// transforms' corners, with y growing upwards, so nothing is drawn. The needle and fade tests go
// further: they set a body's speed or ask for a fade, run frames and read the result off the same
// handles.
constexpr double kFrame = 1.0 / 60.0;

// Gives the smallest upright box around the four corners, so a turned piece is covered too. The
// start values lie far outside a screen and are replaced by the first corner. The object must have
// a RectTransform.
Rect screenRect(const SceneObject& o) {
    const auto corners = o.getComponent<engine::ui::RectTransform>()->worldCorners();
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const glm::vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return {lo, hi - lo};
}
// The comparisons are strict, so pieces that only share an edge do not overlap: 0 to 10 and 10 to
// 20 are apart.
bool overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

// The member initialisers build the HUD before the constructor body sets the screen size. The one
// frame run after that is what lays the pieces out for this size; rectangles read earlier would
// not belong to it.
struct HudScene {
    engine::Engine e;
    SceneObject& scene = e.createObject("scene");
    game::HudParts hud = game::buildHud(scene);
    explicit HudScene(glm::ivec2 screen = {1280, 720}) {
        e.input().screenSize = screen;
        e.runFrame(kFrame);
    }
};

TEST(Hud, EveryPieceIsWiredAndTheParkingBarStartsEmpty) {
    HudScene s;
    const game::HudParts& h = s.hud;
    // This has to be an assertion that stops the test, because the lines below follow these
    // pointers.
    ASSERT_TRUE(h.root && h.cashtext && h.time && h.needleSprite && h.sppedText && h.parkingbar && h.fpsText &&
                h.fps && h.stopGuide && h.parkingAid && h.speedometer && h.fadeOverlay && h.fadeAnimator && h.fading);
    EXPECT_NE(h.time->getComponent<engine::ui::Text>(), nullptr) << "the countdown's object carries its text";
    const auto* bar = h.parkingbar->getComponent<engine::ui::Image>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->type, engine::ui::Image::Type::Filled);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.0f);
    EXPECT_EQ(h.stopGuide->childCount(), 0u) << "left for the stop guide";
    EXPECT_EQ(h.parkingAid->childCount(), 0u) << "left for the parking aid";
    EXPECT_EQ(game::CameraFading::instance, h.fading);
    EXPECT_EQ(h.fading->animator, h.fadeAnimator);
    EXPECT_FALSE(h.fpsText->object().activeSelf()) << "the readout is off until F3";
    EXPECT_FALSE(h.fadeOverlay->getComponent<engine::ui::Image>()->raycastTarget);
}

TEST(Hud, FitsOnTheDesktopAndThePhoneWithoutPiecesCovering) {
    for (const glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(960, 540), glm::ivec2(2400, 1080)}) {
        HudScene s(screen);
        const game::HudParts& h = s.hud;
        // The steps up through the parents reach the panel around a readout, so whole panels are
        // compared and not just their texts or fills.
        const std::vector<const SceneObject*> pieces = {h.cashtext->object().parent()->parent(), h.time->parent(),
                                                        h.parkingbar->parent()->parent(), h.stopGuide,
                                                        h.parkingAid, &h.fpsText->object(),
                                                        h.needleSprite->object().parent()->parent()};
        const Rect whole{{0, 0}, glm::vec2(screen)};
        for (size_t i = 0; i < pieces.size(); ++i) {
            const Rect r = screenRect(*pieces[i]);
            EXPECT_GE(r.min.x, whole.min.x) << pieces[i]->name() << " at " << screen.x;
            EXPECT_GE(r.min.y, whole.min.y) << pieces[i]->name();
            EXPECT_LE(r.max().x, whole.max().x) << pieces[i]->name();
            EXPECT_LE(r.max().y, whole.max().y) << pieces[i]->name();
            // Starting at i + 1 tests each pair once and keeps a piece from being compared with
            // itself: 21 pairs for seven pieces.
            for (size_t j = i + 1; j < pieces.size(); ++j)
                EXPECT_FALSE(overlap(r, screenRect(*pieces[j]))) << pieces[i]->name() << " and " << pieces[j]->name();
        }
        // Clear of the control panel below the strip and of the pause button's corner.
        const float scale0 = static_cast<float>(screen.y) / 720.0f;
        // With y growing upwards, the screen size minus the free square gives the top right
        // corner. At 2400 x 1080 the scale is 1.5.
        const Rect corner{glm::vec2(screen) - glm::vec2(game::HudLayout::kCornerFree * scale0),
                          glm::vec2(game::HudLayout::kCornerFree * scale0)};
        for (const SceneObject* piece : pieces) {
            // The parking aid, shown only near a bay, reaches a little further down the left edge.
            const float depth = piece == h.parkingAid ? game::HudLayout::kAidsColumnDepth : game::HudLayout::kTopStripDepth;
            // The strip hangs from the top edge, so a piece's lower edge may not go below the
            // height minus the scaled depth. Half a pixel is allowed for rounding.
            EXPECT_GE(screenRect(*piece).min.y, static_cast<float>(screen.y) - depth * scale0 - 0.5f) << piece->name();
            EXPECT_FALSE(overlap(screenRect(*piece), corner)) << piece->name();
        }
        // Readable on the phone: the countdown's letters at least 24 pixels tall.
        const float scale = static_cast<float>(screen.y) / 720.0f;
        // At 540 high the scale is 0.75, so the font size must be at least 32 to reach 24 pixels.
        EXPECT_GE(h.time->getComponent<engine::ui::Text>()->fontSize * scale, 24.0f);
    }
}

TEST(Hud, TheNeedleReadsTheSpeedOnTheDialsMarks) {
    HudScene s;
    // Without gravity the body does not start to fall, so its speed stays the one set along z.
    engine::PhysicsWorld::of(s.e).setGravity({0, 0, 0});
    SceneObject& bus = s.scene.createChild("Bus");
    bus.addComponent<engine::BoxCollider>();
    auto& body = bus.addComponent<engine::RigidBody>(1000.0f);
    game::SpeedoMeterWorking& speedo = game::attachSpeedometer(bus, s.hud);
    EXPECT_EQ(speedo.body, &body);
    const SceneObject& dial = *s.hud.needleSprite->object().parent()->parent();
    const glm::vec2 centre = screenRect(dial).center();
    for (const float metresPerSecond : {0.0f, 10.0f, 100.0f / 3.6f, 120.0f / 3.6f}) {
        engine::PhysicsWorld::of(s.e).flush();
        body.setVelocity({0, 0, metresPerSecond});
        s.e.runFrame(kFrame);
        const float kmh = metresPerSecond * 3.6f;
        // The number is cut and not rounded: a speed of 35.9 would read 35.
        EXPECT_EQ(s.hud.sppedText->text(), std::to_string(static_cast<int>(kmh)));
        // The needle's tip (the middle of its top edge) from the dial's centre, clockwise from up.
        const auto c = s.hud.needleSprite->object().getComponent<engine::ui::RectTransform>()->worldCorners();
        // The tip is measured from the dial's centre and not from the needle's own pivot, so a
        // needle set off-centre fails as well as one turned wrongly.
        const glm::vec2 tip = (c[1] + c[2]) * 0.5f - centre;
        // With x as the first argument, 0 is straight up and positive is to the right. A speed of
        // 10 m/s is 36 km/h and should give -84; 120 km/h points straight up.
        const float clockwise = glm::degrees(std::atan2(tip.x, tip.y));
        EXPECT_NEAR(clockwise, kmh - 120.0f, 0.5f) << kmh << " km/h: the 0 mark is 120 degrees left of up";
        // The mark of a multiple of 20 lies the same way from the centre.
        if (std::fmod(kmh + 0.01f, 20.0f) < 0.1f) {
            // The speeds 0, 100 and 120 get here; 36 does not, since 36.01 leaves 16.01. Rounding
            // to the nearest whole number keeps a float just under 100 from asking for mark99.
            const auto* mark = dial.findChild("mark" + std::to_string(static_cast<int>(std::lround(kmh))));
            ASSERT_NE(mark, nullptr);
            const glm::vec2 m = screenRect(*mark).center() - centre;
            EXPECT_NEAR(glm::degrees(std::atan2(m.x, m.y)), clockwise, 0.5f);
        }
    }
}

TEST(Hud, TheFadeOverlayDipsToBlackAndBack) {
    HudScene s;
    auto* black = s.hud.fadeOverlay->getComponent<engine::ui::Image>();
    EXPECT_FLOAT_EQ(black->colour.a, 0.0f);
    game::CameraFading::instance->Camerafade(1.0f);
    float darkest = 0.0f;
    // The overlay is clear at both ends of the fade, so the peak has to be collected along the
    // way. One second is 60 frames, and the extra one lets the flag drop.
    for (int i = 0; i < 61; ++i) {
        s.e.runFrame(kFrame);
        darkest = std::max(darkest, black->colour.a);
    }
    EXPECT_GT(darkest, 0.95f);
    EXPECT_FALSE(s.hud.fadeAnimator->getBool(game::names::anim::fade));
    // The flag is already down; these frames give the animator time to act on it before the colour
    // is read.
    for (int i = 0; i < 5; ++i) s.e.runFrame(kFrame);
    EXPECT_LT(black->colour.a, 0.05f);
}

}  // namespace
