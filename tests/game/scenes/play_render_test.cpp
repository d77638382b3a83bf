// The play scene drawn offscreen at 1280 x 720 at the moments a player remembers: the objective,
// driving in each control mode, pause, level complete, level failed. BUSGAME_TEST_PICTURES keeps
// them as play-*.png (scripts/make-screenshots.sh writes the README's pictures this way).
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "ads/ad_sdk.h"
#include "backends/sdl/sdl_backend.h"
#include "controls/SteeringWheel.h"
#include "level/GameCompleteScript.h"
#include "level/TimeerScript.h"
#include "engine/ui/ui_system.h"
#include "play_fixture.h"

namespace {

class PlayPictures : public playtest::PlayScene {
protected:
    std::unique_ptr<engine::sdl::SdlBackend> backend;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::sdl::WindowOptions o;
        o.size = {1280, 720};
        o.visible = false;
        o.vsync = false;
        std::string error;
        backend = engine::sdl::SdlBackend::open(*engine, o, error);
        if (!backend) GTEST_SKIP() << "no GL context can be created here: " << error;
        engine->adoptSystem(std::make_unique<engine::ui::UiSystem>(*engine));
    }

    // The last frame drawn, kept when asked; it must show a scene, not a blank or a single colour.
    // Only these frames are drawn: the software renderer would spend minutes on the rest.
    void picture(const std::string& name) {
        engine->addSystem(backend.get());
        frames(1);
        engine->removeSystem(backend.get());
        const engine::sdl::Picture p = backend->readPicture();
        if (const char* dir = std::getenv("BUSGAME_TEST_PICTURES"))
            engine::sdl::writePng(std::string(dir) + "/play-" + name + ".png", p);
        std::set<std::uint32_t> colours;
        for (int y = 0; y < p.size.y; y += 4)
            for (int x = 0; x < p.size.x; x += 4) {
                const glm::u8vec4 c = p.at(x, y);
                colours.insert((c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3));
            }
        EXPECT_GT(colours.size(), 200u) << name;
    }
    // The interstitial that pause and the level's end ask for: its loading card, then the ad, which
    // the player closes as soon as its close button is up.
    void closeTheAd() {
        auto* sdk = engine::ads::AdSdk::of(*engine);
        for (int i = 0; i < 60 * 15 && !sdk->closeFullscreenAd(); ++i) frames(1);
        seconds(0.5);
    }
    // The accelerator held for `s` seconds, steering with `steer` held as well.
    void drive(double s, const std::function<void()>& steer = {}) {
        panel().RaceButtonPressed();
        if (steer) steer();
        seconds(s);
    }
};

TEST_F(PlayPictures, TheMomentsOfALevel) {
    store().set(game::keys::cash, 3500);
    startLevel(3);
    seconds(4);  // the brief typed in
    picture("objective");

    chooseButtons();
    seconds(3);
    picture("flight");
    flyIn();
    drive(5);
    panel().RightButtonPressed(*parts.controls.buttons.steerRight);
    seconds(0.4);
    picture("buttons");
    panel().RightButtonReleased(*parts.controls.buttons.steerRight);

    click(parts.controls.pause);
    closeTheAd();
    picture("pause");
    levelDialogs().SteerControl(*parts.dialogs.wheelChoice);  // a control-mode choice resumes as well
    parts.controls.wheel->wheelAngle = -25.0f;
    parts.controls.wheel->wheelBeingHeld = true;
    drive(1.5);
    picture("wheel");
    parts.controls.wheel->wheelBeingHeld = false;

    click(parts.controls.pause);
    closeTheAd();
    levelDialogs().TiltControl(*parts.dialogs.tiltChoice);
    drive(1.5);
    picture("tilt");

    panel().RaceButtonReleased();
    parts.timer->min = 4;
    parts.timer->sec = 12.5f;
    frames(1);
    parts.outcome->LevelComplete();
    closeTheAd();
    engine::review::ReviewService::of(*engine)->closeSheet();  // asked after an odd level
    seconds(0.5);
    picture("complete");
}

TEST_F(PlayPictures, ALevelFailed) {
    startDriving(7);
    drive(3);
    parts.outcome->LevelFail();
    closeTheAd();
    picture("failed");
}

}  // namespace
