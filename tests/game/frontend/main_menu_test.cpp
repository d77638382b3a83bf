// The main menu through its real scene: first-run values, the stored settings shown, the toggles
// and sliders stored at once, the back key's dialogs, the banner, the links and the splash.
#include <gtest/gtest.h>

#include "core/settings_keys.h"
#include "engine/audio/audio_source.h"
#include "engine/log.h"
#include "engine/render/render_scaling.h"
#include "engine/ui/slider.h"
#include "front_end_fixture.h"
#include "scenes/scene_table.h"

namespace {
using namespace frontendtest;
namespace keys = game::keys;
using engine::Key;
using engine::PlatformKind;

// Runs the main menu scene and checks that what the player does reaches the settings store, the
// audio sources, the render scale, the links or the next scene. Tests open scene 1 and then press
// buttons by object path; a press or a key runs one frame, which matters wherever frames are
// counted. The graphics runs put a window of their own into the engine before the scene opens, and
// the splash test works on a plain engine with the scenes from registerScenes.
struct MainMenu : FrontEnd {
    // True only if the object and its parents are active, so a mark inside a closed dialog counts
    // as not showing even when it is switched on itself.
    bool shows(const std::string& path) { return find(path).activeInHierarchy(); }
    float slider(const std::string& name) { return component<engine::ui::Slider>("SettingDialoge/Card/" + name).value(); }
    void openSettings() { press("Canvas/Settings"); }
};

TEST_F(MainMenu, AnEmptyStoreGetsTheFirstValuesOnceAndTheMenuShowsThem) {
    open(1);
    EXPECT_EQ(store().get(keys::traction), 1);
    EXPECT_EQ(store().get(keys::sound), 1.0f);
    EXPECT_EQ(store().get(keys::music), 1.0f);
    EXPECT_EQ(store().get(keys::graphics), 0);
    // The dialog is still closed, so the marks are read with activeSelf; shows() would be false
    // for both.
    EXPECT_TRUE(find("SettingDialoge/Card/Transmission/TAuto").activeSelf());
    EXPECT_FALSE(find("SettingDialoge/Card/Transmission/TManual").activeSelf());
    EXPECT_TRUE(find("SettingDialoge/Card/Graphics/graphicsHigh").activeSelf());
    EXPECT_FALSE(find("SettingDialoge/Card/Graphics/graphicsLow").activeSelf());
    EXPECT_EQ(slider("EffectsSlider"), 1.0f);
    EXPECT_EQ(slider("MusicSlider"), 1.0f);
    EXPECT_FALSE(shows("SettingDialoge"));
    EXPECT_FALSE(shows("Exitdialoge"));
}

TEST_F(MainMenu, StoredSettingsAreNeverOverwrittenAndShowOnTheNextVisit) {
    store().set(keys::sound, 0.3f);
    store().set(keys::music, 0.7f);
    store().set(keys::traction, 2);
    store().set(keys::graphics, 1);
    // The second round loads the scene anew, which would bring out a first-run value written over
    // a stored one.
    for (int visit = 0; visit < 2; ++visit) {
        open(1);
        EXPECT_EQ(store().get(keys::sound), 0.3f);
        EXPECT_EQ(store().get(keys::music), 0.7f);
        EXPECT_EQ(store().get(keys::traction), 2);
        EXPECT_EQ(store().get(keys::graphics), 1);
        EXPECT_EQ(slider("EffectsSlider"), 0.3f);
        EXPECT_EQ(slider("MusicSlider"), 0.7f);
        EXPECT_TRUE(find("SettingDialoge/Card/Transmission/TManual").activeSelf());
        EXPECT_FALSE(find("SettingDialoge/Card/Transmission/TAuto").activeSelf());
        EXPECT_TRUE(find("SettingDialoge/Card/Graphics/graphicsLow").activeSelf());
        EXPECT_FALSE(find("SettingDialoge/Card/Graphics/graphicsHigh").activeSelf());
    }
}

TEST_F(MainMenu, TheTogglesStoreAtOnceAndTheTransmissionLogsEachValue) {
    open(1);
    openSettings();
    // The capture starts once the dialog is open, and the whole list is compared below, so one
    // further log line during the two presses would fail the test.
    engine::LogCapture log;
    press("SettingDialoge/Card/Transmission");
    EXPECT_EQ(store().get(keys::traction), 2);
    EXPECT_TRUE(shows("SettingDialoge/Card/Transmission/TManual"));
    EXPECT_FALSE(shows("SettingDialoge/Card/Transmission/TAuto"));
    press("SettingDialoge/Card/Transmission");
    EXPECT_EQ(store().get(keys::traction), 1);
    EXPECT_TRUE(shows("SettingDialoge/Card/Transmission/TAuto"));
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"traction : 2", "traction : 1"}));

    // High, low, automatic and round again, one mark showing at a time.
    struct Step {
        // 0 is high, 1 is low and 2 is automatic.
        int stored;
        int after;
        const char* shown;
    } steps[] = {{1, 2, "graphicsAuto"}, {2, 0, "graphicsHigh"}, {0, 1, "graphicsLow"}};
    for (const Step& s : steps) {
        // The first step shows that the toggle goes on from the stored value: the store held 0
        // until now, so a toggle counting by itself would move to 1 and not to 2.
        store().set(keys::graphics, s.stored);
        press("SettingDialoge/Card/Graphics");
        EXPECT_EQ(store().get(keys::graphics), s.after) << s.stored;
        for (const char* mark : {"graphicsHigh", "graphicsLow", "graphicsAuto"})
            EXPECT_EQ(shows(std::string("SettingDialoge/Card/Graphics/") + mark), std::string(mark) == s.shown)
                << s.stored << " " << mark;
    }
}

// A window as the game sees it: what it was asked for, and what kind of machine it is on.
struct FakeWindow : engine::EngineSystem, engine::render::RenderScaling {
    bool slowMachine = false, stretchIsCheap = true;
    // The requests in the order they came; the last one is in force, and the length tells whether
    // anything was asked again.
    std::vector<engine::render::RenderScaleRequest> asked;
    void requestRenderScale(const engine::render::RenderScaleRequest& r) override { asked.push_back(r); }
    engine::render::RenderScaleRequest renderScaleRequest() const override {
        // back() on an empty vector is undefined, so a default request is returned until the first
        // one arrives.
        return asked.empty() ? engine::render::RenderScaleRequest{} : asked.back();
    }
    float renderScale() const override { return renderScaleRequest().scale; }
    bool prefersAutomaticScale() const override { return slowMachine; }
    bool stretchPays() const override { return stretchIsCheap; }
};

// One machine's run of the menu: a fresh engine and store with a window of that kind.
struct GraphicsRun : MainMenu {
    // The base class leaves TestBody pure virtual; an empty body lets the object be created by
    // hand and check() be called on it. The fixture does its setup in the constructor, which runs
    // here too.
    void TestBody() override {}
    void check(bool slow, bool cheapStretch, int first, float lowScale) {
        // The engine takes ownership of the window, which has to be there before open(1), when the
        // first-run graphics value is chosen.
        auto& window = static_cast<FakeWindow&>(engine->adoptSystem(std::make_unique<FakeWindow>()));
        window.slowMachine = slow;
        window.stretchIsCheap = cheapStretch;
        open(1);
        EXPECT_EQ(store().get(keys::graphics), first);
        EXPECT_TRUE(find(std::string("SettingDialoge/Card/Graphics/") + (first == 2 ? "graphicsAuto" : "graphicsHigh")).activeSelf());
        EXPECT_EQ(window.renderScaleRequest().automatic, first == 2);
        openSettings();
        // Round the three from wherever it starts; the frames after a change ask nothing more (an
        // automatic scale is not started over).
        for (int i = 0; i < 3; ++i) {
            // Starting at 0 the values are 1, 2, 0; starting at 2 they are 0, 1, 2, so three
            // presses meet each value once.
            press("SettingDialoge/Card/Graphics");
            frames(2);
            const int value = store().get(keys::graphics);
            const engine::render::RenderScaleRequest r = window.renderScaleRequest();
            EXPECT_EQ(r.automatic, value == 2) << value;
            // Just the low setting may shrink the picture, and only where stretching pays: 0.75
            // there, 1.0 on the machine where it does not.
            EXPECT_EQ(r.scale, value == 1 ? lowScale : 1.0f) << value;
            const size_t asked = window.asked.size();
            frames(10);
            EXPECT_EQ(window.asked.size(), asked) << value;
        }
    }
};

TEST(MainMenuGraphics, SizesThePictureAndASlowMachineStartsAutomatic) {
    struct Case {
        const char* machine;
        bool slow, cheapStretch;
        int first;       // the first-run value
        float lowScale;  // what low asks for
    } cases[] = {{"desktop", false, true, 0, 0.75f},
                 {"phone", true, true, 2, 0.75f},
                 {"software GL on two cores", true, false, 2, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.machine);
        // Created inside the loop, since a graphics value left in the store would keep the
        // first-run choice from being made again.
        GraphicsRun run;
        run.check(c.slow, c.cheapStretch, c.first, c.lowScale);
    }
}

TEST_F(MainMenu, AVolumeSliderStoresItsValueAndZeroSwitchesItsChannelOff) {
    open(1);
    openSettings();
    auto sources = find("SoundManager").getComponents<engine::audio::AudioSource>();
    ASSERT_EQ(sources.size(), 2u);  // music, then effects
    // Zero disables the audio source itself, while 0.25 below leaves it enabled and becomes its
    // volume. No frame runs between setValue and the checks, so the store must change within the
    // call.
    component<engine::ui::Slider>("SettingDialoge/Card/MusicSlider").setValue(0.0f);
    EXPECT_EQ(store().get(keys::music), 0.0f);
    EXPECT_FALSE(sources[0]->enabled());
    component<engine::ui::Slider>("SettingDialoge/Card/EffectsSlider").setValue(0.25f);
    EXPECT_EQ(store().get(keys::sound), 0.25f);
    EXPECT_TRUE(sources[1]->enabled());
    EXPECT_EQ(sources[1]->volume(), 0.25f);
}

TEST_F(MainMenu, TheSettingsAndExitDialogsNeverShowTogether) {
    open(1);
    engine->platform().kind = PlatformKind::Android;
    key(Key::Escape);
    EXPECT_TRUE(shows("Exitdialoge"));
    openSettings();
    EXPECT_TRUE(shows("SettingDialoge"));
    EXPECT_FALSE(shows("Exitdialoge"));
    press("SettingDialoge/Card/Close");
    frames(1);
    EXPECT_FALSE(shows("SettingDialoge"));
    key(Key::Escape);
    press("Exitdialoge/Card/No");
    EXPECT_FALSE(shows("Exitdialoge"));
    EXPECT_FALSE(engine->platform().quitRequested());
    key(Key::Escape);
    press("Exitdialoge/Card/Yes");
    EXPECT_TRUE(engine->platform().quitRequested());
}

struct BackKeyCase {
    PlatformKind platform;
    bool opensExitDialog;
};
class MainMenuBackKey : public MainMenu, public ::testing::WithParamInterface<BackKeyCase> {};

// Android's back key; Escape on a desktop too, where a player expects a way out; iOS has no key.
TEST_P(MainMenuBackKey, FirstClosesTheSettingsAndOpensTheExitDialogThenQuits) {
    engine->platform().kind = GetParam().platform;
    open(1);
    openSettings();
    key(Key::Escape);
    if (!GetParam().opensExitDialog) {
        EXPECT_TRUE(shows("SettingDialoge"));
        EXPECT_FALSE(shows("Exitdialoge"));
        // The key is tried twice, because on the other platforms it is the second press that
        // quits.
        key(Key::Escape);
        EXPECT_FALSE(engine->platform().quitRequested());
        return;
    }
    EXPECT_FALSE(shows("SettingDialoge"));
    EXPECT_TRUE(shows("Exitdialoge"));
    EXPECT_FALSE(engine->platform().quitRequested());
    // The feed lets the key up and puts it down again at the start of the same frame, so this
    // counts as a second press.
    key(Key::Escape);
    EXPECT_TRUE(engine->platform().quitRequested());
}
INSTANTIATE_TEST_SUITE_P(Platforms, MainMenuBackKey,
                         ::testing::Values(BackKeyCase{PlatformKind::Android, true},
                                           BackKeyCase{PlatformKind::Desktop, true},
                                           BackKeyCase{PlatformKind::IOS, false}));

TEST_F(MainMenu, TheBannerIsAskedForOncePerVisitHalfASecondIn) {
    for (int visit = 1; visit <= 2; ++visit) {
        open(1);  // frame 1 of the visit
        // With the one from open() this makes 29 frames, 0.483 s; three more make 32, 0.533 s, so
        // the half second falls between the two checks. On the second visit open() runs one frame
        // more, but that one ends with the load and does not count.
        frames(28);
        EXPECT_EQ(journalCount("showBanner banner-unit"), static_cast<size_t>(visit - 1)) << "at 29 frames";
        frames(3);
        EXPECT_EQ(journalCount("showBanner banner-unit"), static_cast<size_t>(visit)) << "at 32 frames";
        seconds(3);
        EXPECT_EQ(journalCount("showBanner banner-unit"), static_cast<size_t>(visit));
    }
}

TEST_F(MainMenu, PlayGoesOnToModeSelectionOnceItsHandlerHasReturned) {
    open(1);
    press("Canvas/Play");
    frames(1);
    EXPECT_EQ(scene(), 2);
}

TEST_F(MainMenu, TheLinksOpenTheServicesAddresses) {
    open(1);
    press("Canvas/MoreApps");
    press("Canvas/RateUs");
    press("Canvas/Privacy");
    // The list is compared whole, so the order and number of the links matter too. The first two
    // addresses come from the fixture's settings, the third from the ads manager.
    EXPECT_EQ(linksOpened, (std::vector<std::string>{"https://example.com/more", "https://example.com/rate",
                                                     game::AdsManager::Instance->PrivacyPloicyURL}));
    EXPECT_EQ(scene(), 1);
}

TEST(MainMenuSplash, ShowsOnTheFirstVisitOfARunAndGoesByItselfAfterTwoAndAHalfSeconds) {
    engine::Engine engine;
    game::content::GameContent none;
    game::registerScenes(engine, none);
    engine.loadScene(1);
    engine::SceneObject* splash = engine.sceneRoot().findChild("Splash");
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->activeSelf());
    // No frame has run before these, so they are the first of the visit: 149 make 2.483 s, and the
    // three after them bring it to 2.533 s.
    for (int i = 0; i < 149; ++i) engine.runFrame(kFrame);
    EXPECT_TRUE(splash->activeSelf());
    for (int i = 0; i < 3; ++i) engine.runFrame(kFrame);
    EXPECT_FALSE(splash->activeSelf());

    engine.loadScene(2);
    engine.runFrame(kFrame);
    engine.loadScene(1);
    engine.runFrame(kFrame);
    // The splash is looked up anew, as the earlier pointer belongs to a scene that has been left.
    // The object exists on this visit too, but is inactive.
    EXPECT_FALSE(engine.sceneRoot().findChild("Splash")->activeSelf());
}

}  // namespace
