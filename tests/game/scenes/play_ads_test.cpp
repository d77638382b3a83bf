// The play scene's ads, read from the local ad SDK's journal and what it has on screen: the MRec
// up over the start dialogs until a control mode is chosen; the pause dialog's banner, interstitial
// (after its loading card, also while the game stands still) and MRec, the MRec going with resume;
// the MRec and the interstitial at the level's end, completed or failed; every way out of a
// dialog taking the MRec down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ad_sdk.h"
#include "level/GameCompleteScript.h"
#include "level/TimeerScript.h"
#include "play_fixture.h"
#include "services/AdsManager.h"

namespace {

using engine::SceneObject;
using engine::ads::AdFormat;

struct PlayAds : playtest::PlayScene {
    engine::ads::AdSdk* sdk = nullptr;
    std::string banner, mrec, interstitial;
    size_t mark = 0;

    // The service comes up before the play scene, as the loading scene brings it up: the SDK
    // initialised, the banner and the MRec made, an interstitial loaded.
    PlayAds() {
        sdk = engine::ads::AdSdk::of(*engine);
        sdk->setFillRate(1.0);
        const game::AdsManager& ads = game::AdsManager::instance(*engine);
        banner = ads.bannerAdUnitId;
        mrec = ads.mRecAdUnitId;
        interstitial = ads.interstitialAdUnitId;
        seconds(1.0);
    }

    // The placements' calls since the last look (the SDK's own bookkeeping left out).
    std::vector<std::string> calls() {
        std::vector<std::string> out;
        const auto& journal = sdk->journal();
        for (size_t i = mark; i < journal.size(); ++i) {
            const std::string& c = journal[i];
            for (const char* op : {"showBanner", "hideBanner", "showMRec", "hideMRec", "isInterstitialReady", "showInterstitial"})
                if (c.rfind(std::string(op) + " ", 0) == 0) out.push_back(c);
        }
        mark = journal.size();
        return out;
    }
    void look() { calls(); }
    bool mrecUp() const {
        const auto* v = sdk->adView(AdFormat::MRec, mrec);
        return v && v->visible;
    }
    bool bannerUp() const {
        const auto* v = sdk->adView(AdFormat::Banner, banner);
        return v && v->visible;
    }
    bool loadingCard() const { return game::AdsManager::Instance->loading_AdCanvas->activeSelf(); }
    bool interstitialOnScreen() const { return sdk->fullscreen().has_value() && sdk->fullscreen()->format == AdFormat::Interstitial; }

    std::string showMRec() const { return "showMRec " + mrec; }
    std::string hideMRec() const { return "hideMRec " + mrec; }
    std::string asked() const { return "isInterstitialReady " + interstitial; }
    std::string shown() const { return "showInterstitial " + interstitial + " [] []"; }

    // An interstitial asked for now: its card for 1.5 s of real time, whatever the time scale,
    // then the ad itself.
    void expectInterstitialAfterItsCard() {
        EXPECT_TRUE(loadingCard());
        seconds(1.4);
        EXPECT_TRUE(loadingCard());
        EXPECT_EQ(calls(), std::vector<std::string>{}) << "nothing more while the card is up";
        seconds(0.2);
        EXPECT_FALSE(loadingCard());
        EXPECT_EQ(calls(), std::vector<std::string>{shown()});
        EXPECT_TRUE(interstitialOnScreen());
    }
};

TEST_F(PlayAds, TheMRecStaysUpOverTheStartDialogsUntilAControlModeIsChosen) {
    struct Case {
        bool career;
        SceneObject* game::PlayDialogParts::*choice;
        const char* name;
    } cases[] = {{true, &game::PlayDialogParts::tiltChoice, "tilt"},
                 {true, &game::PlayDialogParts::buttonsChoice, "buttons"},
                 {true, &game::PlayDialogParts::wheelChoice, "wheel"},
                 {false, &game::PlayDialogParts::buttonsChoice, "buttons"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.career ? "career, " : "free, ") + c.name);
        look();
        if (c.career) startLevel(4);
        else startFree();
        EXPECT_EQ(calls(), std::vector<std::string>{showMRec()}) << "once, as the scene starts";
        EXPECT_TRUE(mrecUp());
        if (c.career) {
            seconds(2);
            click(parts.dialogs.objective->findChild("card/ok"));
            EXPECT_TRUE(parts.dialogs.controlMode->activeSelf());
            EXPECT_TRUE(mrecUp()) << "still up over the control-mode dialog";
        }
        seconds(2);
        EXPECT_EQ(calls(), std::vector<std::string>{});
        click(parts.dialogs.*c.choice);
        EXPECT_EQ(calls(), std::vector<std::string>{hideMRec()});
        EXPECT_FALSE(mrecUp());
        seconds(3);  // the opening flight
        EXPECT_EQ(calls(), std::vector<std::string>{});
        game::ModeSelection::freeMode = false;
    }
}

TEST_F(PlayAds, PauseShowsTheBannerTheInterstitialAndTheMRecAndResumeTakesOnlyTheMRecDown) {
    startDriving(5);
    look();
    click(parts.controls.pause);
    EXPECT_EQ(calls(), (std::vector<std::string>{"showBanner " + banner, asked(), showMRec()}));
    EXPECT_TRUE(bannerUp());
    EXPECT_TRUE(mrecUp());
    EXPECT_EQ(engine->time().timeScale, 0.0f);
    expectInterstitialAfterItsCard();

    click(parts.dialogs.resume);
    EXPECT_EQ(calls(), std::vector<std::string>{hideMRec()});
    EXPECT_FALSE(mrecUp());
    EXPECT_TRUE(bannerUp()) << "nothing in the play scene takes the banner down";

    // Paused again while that interstitial is still up: none is ready, so no card and no ad.
    ASSERT_TRUE(interstitialOnScreen());
    click(parts.controls.pause);
    EXPECT_EQ(calls(), (std::vector<std::string>{"showBanner " + banner, asked(), showMRec()}));
    EXPECT_FALSE(loadingCard());
    seconds(2);
    EXPECT_EQ(calls(), std::vector<std::string>{});
}

TEST_F(PlayAds, TheLevelsEndShowsTheMRecAndTheInterstitialCompletedOrFailed) {
    for (bool completed : {true, false}) {
        SCOPED_TRACE(completed ? "completed" : "failed");
        startDriving(7);
        if (completed) {
            look();
            parts.outcome->LevelComplete();
        } else {
            // The countdown's last seconds, then the failure 1.2 s after it ran out.
            parts.timer->min = 0;
            parts.timer->sec = 2.0f;
            look();
            for (int i = 0; i < 60 * 10 && !parts.dialogs.levelFailed->activeSelf(); ++i) {
                EXPECT_EQ(calls(), std::vector<std::string>{}) << "no ad before the failure";
                frames(1);
            }
            ASSERT_TRUE(parts.dialogs.levelFailed->activeSelf());
            EXPECT_EQ(engine->time().timeScale, 0.0f) << "the game stands still behind the failed dialog";
        }
        EXPECT_EQ(calls(), (std::vector<std::string>{showMRec(), asked()}));
        EXPECT_TRUE(mrecUp());
        expectInterstitialAfterItsCard();
        seconds(10);  // the interstitial closes by itself in a headless run and another loads
        EXPECT_FALSE(interstitialOnScreen());
        EXPECT_TRUE(mrecUp()) << "the MRec stays with the dialog";
        click((completed ? parts.dialogs.levelComplete : parts.dialogs.levelFailed)->findChild("card/restart"));
        EXPECT_EQ(calls(), std::vector<std::string>{hideMRec()});
        frames(2);
        EXPECT_EQ(calls(), std::vector<std::string>{showMRec()}) << "and up again as the level starts afresh";
    }
}

TEST_F(PlayAds, EveryWayOutOfALevelTakesTheMRecDown) {
    struct Case {
        const char* dialog;  // "pause", "complete" or "failed"
        const char* button;  // on its card
    } cases[] = {{"pause", "restart"}, {"pause", "menu"},    {"complete", "next"},
                 {"complete", "restart"}, {"complete", "menu"}, {"failed", "restart"}, {"failed", "menu"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + " " + c.button);
        startDriving(9);
        SceneObject* dialog = parts.dialogs.pause;
        if (std::string(c.dialog) == "pause") {
            click(parts.controls.pause);
        } else if (std::string(c.dialog) == "complete") {
            parts.outcome->LevelComplete();
            dialog = parts.dialogs.levelComplete;
        } else {
            parts.outcome->LevelFail();
            dialog = parts.dialogs.levelFailed;
        }
        ASSERT_TRUE(mrecUp());
        look();
        click(dialog->findChild(std::string("card/") + c.button));
        EXPECT_EQ(calls(), std::vector<std::string>{hideMRec()});
        EXPECT_FALSE(mrecUp());
        frames(2);
        EXPECT_EQ(engine->activeSceneIndex(), std::string(c.button) == "menu" ? game::sceneNumbers::mainMenu : game::sceneNumbers::play);
    }
}

}  // namespace
