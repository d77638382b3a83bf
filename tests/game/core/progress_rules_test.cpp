// First values of each screen and the progress rules at level completion and restart.
#include <gtest/gtest.h>

#include "core/progress_rules.h"
#include "core/settings_keys.h"
#include "engine/settings_store.h"

using engine::SettingsStore;
namespace keys = game::keys;
namespace progress = game::progress;

TEST(FirstValues, MainMenuOnAFreshInstallWritesExactlyItsFourKeysOnce) {
    SettingsStore s;
    progress::applyMainMenuFirstValues(s);
    EXPECT_EQ(s.values(), (SettingsStore::Map{{"traction", 1}, {"sound", 1.0f}, {"music", 1.0f}, {"graphics", 0}}));
    // The player changes them; a second start of the menu leaves them alone.
    s.setInt(keys::traction, 2);
    s.setFloat(keys::music, 0.0f);
    s.setInt(keys::graphics, 1);
    const SettingsStore::Map changed = s.values();
    progress::applyMainMenuFirstValues(s);
    EXPECT_EQ(s.values(), changed);
}

TEST(FirstValues, EachScreenWritesOnlyWhereStated) {
    SettingsStore s;
    progress::applyAdServiceFirstValues(s);
    EXPECT_TRUE(s.hasKey(keys::GDPR));
    s.setInt(keys::GDPR, 5);
    progress::applyAdServiceFirstValues(s);
    EXPECT_EQ(s.getInt(keys::GDPR), 5) << "written only when absent";

    progress::applyLevelSelectionFirstValues(s);
    EXPECT_EQ(s.getInt(keys::levelno), 1);
    EXPECT_FALSE(s.hasKey(keys::unlocklevelno)) << "the lock display writes that one";
    progress::applyLockDisplayFirstValues(s);
    EXPECT_EQ(s.getInt(keys::unlocklevelno), 1);
    s.setInt(keys::levelno, 7);
    progress::applyLevelSelectionFirstValues(s);
    EXPECT_EQ(s.getInt(keys::levelno), 7);
}

TEST(FirstValues, VehicleSelectionResetsTheChoiceAndOwnsTheFirstBusEveryTime) {
    SettingsStore s;
    s.setInt(keys::vehicle, 3);
    s.setInt(keys::vehicleLock(3), 1);
    progress::applyVehicleSelectionStart(s);
    EXPECT_EQ(s.getInt(keys::vehicle), 0);
    EXPECT_EQ(s.getInt("vehicle0lock"), 1);
    EXPECT_EQ(s.getInt("vehicle3lock"), 1) << "bought buses stay bought";
    EXPECT_EQ(s.getInt("vehicle4lock"), 0) << "never written: reads as locked";
    EXPECT_EQ(keys::vehicleLock(4), "vehicle4lock");
}

TEST(Progress, LevelCompletionAndRestartFollowTheRule) {
    struct Case {
        int levelno, unlock;           // before completion
        int afterLevel, afterUnlock;   // after completion
    };
    const Case cases[] = {
        {5, 5, 6, 6},     // the highest open level opens the next
        {3, 6, 4, 6},     // replaying an older level opens nothing
        {29, 29, 30, 30},
        {30, 30, 1, 30},  // the last level wraps to the first, opening nothing
        {1, 1, 2, 2},
    };
    for (const Case& c : cases) {
        SettingsStore s;
        s.setInt(keys::levelno, c.levelno);
        s.setInt(keys::unlocklevelno, c.unlock);
        progress::advanceOnLevelComplete(s);
        EXPECT_EQ(s.getInt(keys::levelno), c.afterLevel) << "completing " << c.levelno;
        EXPECT_EQ(s.getInt(keys::unlocklevelno), c.afterUnlock) << "completing " << c.levelno;
        // A restart from the completion dialog plays the completed level again.
        progress::stepBackForRestart(s);
        EXPECT_EQ(s.getInt(keys::levelno), c.levelno) << "restart after completing " << c.levelno;
    }
}

TEST(Progress, RatingCountStartsAtOneAndCountsOnFromMinusOne) {
    SettingsStore s;
    progress::countCompletedLevelForRating(s);
    EXPECT_EQ(s.getInt(keys::rateuscount), 1);
    s.setInt(keys::rateuscount, -1);  // the player chose to rate
    progress::countCompletedLevelForRating(s);
    EXPECT_EQ(s.getInt(keys::rateuscount), 0);
    progress::countCompletedLevelForRating(s);
    EXPECT_EQ(s.getInt(keys::rateuscount), 1);
}
