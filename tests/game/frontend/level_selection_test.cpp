// Level selection through its real scene: the locks for what is open, the newest open level's look
// and pulse, the stored level kept across a way back, start, the lock dialog and the interstitial.
#include <gtest/gtest.h>

#include "core/settings_keys.h"
#include "engine/log.h"
#include "content/menu_kit.h"
#include "engine/ui/image.h"
#include "front_end_fixture.h"
#include "frontend/LevelSelectionScript.h"
#include "tween/tween_system.h"

namespace {
using namespace frontendtest;
namespace keys = game::keys;

// Opens the level selection scene on a store the test has filled, acts on it with clicks and keys,
// then compares the store, the active objects and the scene number. Progress has to be stored
// before open(3), because the scene settles its locks and the chosen level while it opens. level()
// and lock() look a tile up by its number, counted from 1, on each call, so they stay right after
// the scene is loaded again.
struct LevelSelection : FrontEnd {
    engine::SceneObject& level(int n) { return find("Canvas/Grid/Levels/Level" + std::to_string(n)); }
    engine::SceneObject& lock(int n) { return find("Canvas/Grid/Locks/Lock" + std::to_string(n)); }
};

// A zero leaves its key out of the store, so the first case below starts with no progress at all.
struct LockCase {
    int unlocked;  // 0: absent
    int stored;    // "levelno"; 0: absent
    int open;      // levels 1..open can be chosen
    int plays;     // what start plays without a choice
};
class LevelLocks : public LevelSelection, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LevelLocks, LevelsAboveTheOpenOnesAreLockedAndTheNewestOpenOnePulses) {
    const LockCase c = GetParam();
    if (c.unlocked) store().set(keys::unlocklevelno, c.unlocked);
    if (c.stored) store().set(keys::levelno, c.stored);
    engine::LogCapture log;
    open(3);
    EXPECT_EQ(store().get(keys::unlocklevelno), c.open);
    EXPECT_EQ(store().get(keys::levelno), c.plays);
    const auto& lines = log.lines();
    const auto called = std::find(lines.begin(), lines.end(), "called");
    ASSERT_NE(called, lines.end());
    ASSERT_NE(called + 1, lines.end());
    EXPECT_EQ(*(called + 1), "unlocklevelno : " + std::to_string(c.open));
    for (int n = 1; n <= shippedContent().levels.count(); ++n) {
        EXPECT_EQ(level(n).activeSelf(), n <= c.open) << "level " << n;
        EXPECT_EQ(lock(n).activeSelf(), n > c.open) << "lock " << n;
        const bool tagShown = level(n).findChild("Tag")->activeSelf();
        // The tag is hidden on one tile, the newest open one: with 5 open, level 5 has none while
        // the other levels keep theirs.
        EXPECT_EQ(tagShown, n != c.open) << "tag " << n;
    }
    const auto& open = component<engine::ui::Image>("Canvas/Grid/Levels/Level" + std::to_string(c.open));
    EXPECT_EQ(open.sprite.texture, game::content::menu::openLevelTileSprite().texture);
    EXPECT_TRUE(engine::tween::TweenSystem::of(*engine).isTweening("scaling"));
    frames(18);  // 0.3 s: one way of the pulse
    EXPECT_NEAR(level(c.open).localScale().x, 1.15f, 0.01f);
    frames(18);
    EXPECT_NEAR(level(c.open).localScale().x, 1.0f, 0.01f);

    // StartClicked is called directly because press() would run a frame, and the scene load at its
    // end would take the loading object away before it could be checked.
    component<game::LevelSelectionScript>("LevelSelection").StartClicked(find("Canvas/Start"));
    EXPECT_TRUE(find("loading").activeSelf());
    EXPECT_EQ(store().get(keys::levelno), c.plays);
    frames(1);
    EXPECT_EQ(scene(), 4);
}
INSTANTIATE_TEST_SUITE_P(Progress, LevelLocks,
                         ::testing::Values(LockCase{0, 0, 1, 1}, LockCase{5, 3, 5, 3}, LockCase{30, 30, 30, 30}));

TEST_F(LevelSelection, AChosenLevelIsStoredAtOnceAndKeptAfterTheWayBack) {
    store().set(keys::unlocklevelno, 4);
    open(3);
    press("Canvas/Grid/Levels/Level2");
    EXPECT_EQ(store().get(keys::levelno), 2);
    EXPECT_EQ(scene(), 3);
    press("Canvas/Back");
    EXPECT_EQ(scene(), 2);
    EXPECT_EQ(store().get(keys::levelno), 2);
    // The scene is built anew here, so the choice of level 2 can only come from the store.
    open(3);
    press("Canvas/Start");
    EXPECT_EQ(store().get(keys::levelno), 2);
}

TEST_F(LevelSelection, ALockOpensTheLockDialogAndChoosesNothing) {
    open(3);
    press("Canvas/Grid/Locks/Lock7");
    EXPECT_TRUE(find("lockDialog").activeSelf());
    EXPECT_EQ(store().get(keys::levelno), 1);
    press("lockDialog/Card/OK");
    EXPECT_FALSE(find("lockDialog").activeSelf());
}

TEST_F(LevelSelection, AnInterstitialIsAskedForOncePerVisit) {
    open(1);
    seconds(1);  // the SDK is up and the interstitial loaded
    // The journal keeps the entries of earlier visits, so the expected count equals the visit
    // number. Opening scene 2 ends the visit, and the two seconds leave time for a repeated
    // request to show up.
    for (size_t visit = 1; visit <= 2; ++visit) {
        open(3);
        seconds(2);
        EXPECT_EQ(journalCount("isInterstitialReady interstitial-unit"), visit);
        open(2);
    }
}

TEST_F(LevelSelection, TheBackKeyLoadsModeSelection) {
    engine->platform().kind = engine::PlatformKind::IOS;
    open(3);
    // Unlike the main menu, this scene answers the key on iOS as well.
    key(engine::Key::Escape);
    EXPECT_EQ(scene(), 2);
}

}  // namespace

// The grid has a tile per entry of the level file: a thirty-first level added there can be chosen.
TEST_F(LevelSelection, TheGridHoldsEveryLevelOfTheLevelFile) {
    game::content::GameContent more = shippedContent();
    more.levels.stops.push_back(2);
    // The scene table reads this pointer when it builds a scene, so the copy has to be in place
    // before open(3).
    content = &more;
    store().set(keys::unlocklevelno, 31);
    open(3);
    EXPECT_EQ(find("Canvas/Grid/Levels").childCount(), 31u);
    EXPECT_TRUE(level(31).activeSelf());
    EXPECT_FALSE(lock(31).activeSelf());
    press("Canvas/Grid/Levels/Level31");
    EXPECT_EQ(store().get(keys::levelno), 31);
}
