// First values of each screen and the progress rules at level completion and restart.
#include <gtest/gtest.h>

#include "core/progress_rules.h"
#include "core/settings_keys.h"
#include "engine/log.h"
#include "engine/settings_store.h"

#include <cmath>
#include <type_traits>

using engine::SettingsStore;
namespace keys = game::keys;
namespace progress = game::progress;

// Turns the question whether set(key, value) compiles into a true or false, so a test can assert
// that a write of the wrong type is refused.
template <class Key, class V>
concept Writable = requires(SettingsStore& s, const Key& k, V v) { s.set(k, v); };

TEST(FirstValues, MainMenuOnAFreshInstallWritesExactlyItsFourKeysOnce) {
    SettingsStore s;
    progress::applyMainMenuFirstValues(s);
    // The whole map is compared, so a fifth key would fail the test as surely as a missing one.
    EXPECT_EQ(s.values(), (SettingsStore::Map{{"traction", 1}, {"sound", 1.0f}, {"music", 1.0f}, {"graphics", 0}}));
    // The player changes them; a second start of the menu leaves them alone.
    s.set(keys::traction, 2);
    // Zero is a valid choice, music off. The rule has to ask whether the key is present, not
    // whether its value is zero, or a muted player would get the music back at the next start.
    s.set(keys::music, 0.0f);
    s.set(keys::graphics, 1);
    const SettingsStore::Map changed = s.values();
    progress::applyMainMenuFirstValues(s);
    EXPECT_EQ(s.values(), changed);
}

TEST(FirstValues, EachScreenWritesOnlyWhereStated) {
    SettingsStore s;
    progress::applyAdServiceFirstValues(s);
    EXPECT_TRUE(s.has(keys::GDPR));
    s.set(keys::GDPR, 5);
    progress::applyAdServiceFirstValues(s);
    EXPECT_EQ(s.get(keys::GDPR), 5) << "written only when absent";

    progress::applyLevelSelectionFirstValues(s);
    EXPECT_EQ(s.get(keys::levelno), 1);
    // This has to be checked before the lock display's rule runs on the same store, as that rule
    // writes the key.
    EXPECT_FALSE(s.has(keys::unlocklevelno)) << "the lock display writes that one";
    progress::applyLockDisplayFirstValues(s);
    EXPECT_EQ(s.get(keys::unlocklevelno), 1);
    // Level 7 lies above the unlocked level 1 and is still kept: the rule looks only at whether a
    // level is stored and does not limit it to the open ones.
    s.set(keys::levelno, 7);
    progress::applyLevelSelectionFirstValues(s);
    EXPECT_EQ(s.get(keys::levelno), 7);
}

// Unlike the first values of the other screens, these two are written at every start: the stored
// choice 3 goes back to 0 although the key was present.
TEST(FirstValues, VehicleSelectionResetsTheChoiceAndOwnsTheFirstBusEveryTime) {
    SettingsStore s;
    s.set(keys::vehicle, 3);
    s.set(keys::vehicleLock(3), 1);
    progress::applyVehicleSelectionStart(s);
    EXPECT_EQ(s.get(keys::vehicle), 0);
    // Read from the raw map, where at() throws for a missing key, so this proves that the lock was
    // written. get() would answer for an absent key too, as it does for bus 4 below.
    EXPECT_EQ(s.values().at("vehicle0lock"), SettingsStore::Value(1));
    EXPECT_EQ(s.get(keys::vehicleLock(3)), 1) << "bought buses stay bought";
    EXPECT_EQ(s.get(keys::vehicleLock(4)), 0) << "never written: reads as locked";
}

TEST(Keys, LockKeysAreNamedByTheVehicleIndexAndEveryKeyIsDeclaredOnce) {
    for (int i : {0, 1, 4, 5, 11})
        EXPECT_EQ(keys::vehicleLock(i).name, "vehicle" + std::to_string(i) + "lock");
    // Every key a rule writes is one the settings file checks on load.
    SettingsStore s;
    progress::applyAdServiceFirstValues(s);
    progress::applyMainMenuFirstValues(s);
    progress::applyLevelSelectionFirstValues(s);
    progress::applyLockDisplayFirstValues(s);
    progress::applyVehicleSelectionStart(s);
    progress::countCompletedLevelForRating(s);
    s.set(keys::cash, 500);
    const engine::SettingsSchema declared = keys::declaredKeys(30, 5);
    for (const auto& [name, value] : s.values()) EXPECT_TRUE(declared.declares(name)) << name;
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(declared.declares(keys::vehicleLock(i).name));
    // A key is read and written with its own type only.
    static_assert(Writable<engine::IntKey, std::int32_t> && !Writable<engine::IntKey, float>);
    static_assert(Writable<engine::FloatKey, float> && !Writable<engine::FloatKey, int> &&
                  !Writable<engine::FloatKey, double>);
    static_assert(std::is_same_v<decltype(s.get(keys::sound)), float>);
    static_assert(std::is_same_v<decltype(s.get(keys::cash)), std::int32_t>);
}

TEST(Keys, AWriteOutsideTheKeysRangeIsReportedAndNotStored) {
    SettingsStore s;
    s.set(keys::cash, 100);
    s.markSaved();
    engine::LogCapture log;
    s.set(keys::cash, -5);
    s.set(keys::traction, 3);
    s.set(keys::music, std::nanf(""));
    EXPECT_EQ(s.get(keys::cash), 100);
    EXPECT_FALSE(s.has(keys::traction));
    EXPECT_FALSE(s.has(keys::music));
    EXPECT_FALSE(s.dirty());
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_TRUE(log.contains("settings: cash -5 is outside the key's range; not stored"));
}

// A name the table does not declare (a misspelling, a key added without its line) is never
// stored; a checking build stops at once, naming it.
TEST(KeysDeathTest, AWriteUnderAnUndeclaredNameIsRefusedLoudly) {
    SettingsStore s;
    (void)keys::declaredKeys(30, 5);
    const engine::IntKey misspelt{"levelNo", 1, 1, 30};
#ifdef BUSGAME_STRICT_SETTINGS
    EXPECT_DEATH(s.set(misspelt, 3), "settings: levelNo is not a declared key; not stored");
#else
    s.set(misspelt, 3);
    EXPECT_TRUE(s.values().empty());
#endif
    s.set(keys::vehicleLock(7), keys::kOwned);  // a lock key is declared when it is first made
    EXPECT_EQ(s.get(keys::vehicleLock(7)), keys::kOwned);
}

// The level and bus keys are held to the content's counts when a settings file is loaded.
TEST(Keys, TheDeclaredLevelAndBusKeysKeepToTheContentsCounts) {
    const engine::SettingsSchema declared = keys::declaredKeys(30, 6);
    EXPECT_EQ(declared.problemWith("levelno", std::int32_t{30}), "");
    EXPECT_NE(declared.problemWith("levelno", std::int32_t{31}), "");
    EXPECT_NE(declared.problemWith("unlocklevelno", std::int32_t{31}), "");
    EXPECT_EQ(declared.problemWith("vehicle", std::int32_t{5}), "");
    EXPECT_NE(declared.problemWith("vehicle", std::int32_t{6}), "");
    EXPECT_TRUE(declared.declares("vehicle5lock"));
    EXPECT_FALSE(declared.declares("vehicle6lock"));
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
        s.set(keys::levelno, c.levelno);
        s.set(keys::unlocklevelno, c.unlock);
        progress::advanceOnLevelComplete(s, 30);
        EXPECT_EQ(s.get(keys::levelno), c.afterLevel) << "completing " << c.levelno;
        EXPECT_EQ(s.get(keys::unlocklevelno), c.afterUnlock) << "completing " << c.levelno;
        // A restart from the completion dialog plays the completed level again.
        progress::stepBackForRestart(s, 30);
        EXPECT_EQ(s.get(keys::levelno), c.levelno) << "restart after completing " << c.levelno;
    }
}

TEST(Progress, RatingCountStartsAtOneAndCountsOnFromMinusOne) {
    SettingsStore s;
    progress::countCompletedLevelForRating(s);
    // An absent count is taken as 0, so the first completed level makes it 1.
    EXPECT_EQ(s.get(keys::rateuscount), 1);
    s.set(keys::rateuscount, -1);  // the player chose to rate
    progress::countCompletedLevelForRating(s);
    // The same plain addition runs from -1 to 0, so after the player chose to rate it takes one
    // completed level more to reach 1 again.
    EXPECT_EQ(s.get(keys::rateuscount), 0);
    progress::countCompletedLevelForRating(s);
    EXPECT_EQ(s.get(keys::rateuscount), 1);
}

TEST(Progress, EarningsStopAtTheTopOfTheCashRangeAndSaySo) {
    struct Case {
        int before, fare, after;
        bool logged;
    };
    const Case cases[] = {
        {0, 500, 500, false},
        {2147483000, 500, 2147483500, false},
        {2147483647 - 500, 500, 2147483647, false},  // exactly to the top
        {2147483400, 500, 2147483647, true},          // the sum would wrap below 0
        {2147483647, 500, 2147483647, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        SettingsStore s;
        s.set(keys::cash, c.before);
        engine::LogCapture log;
        EXPECT_EQ(progress::earnCash(s, c.fare), c.after);
        EXPECT_EQ(s.get(keys::cash), c.after);
        EXPECT_EQ(log.contains("cash: " + std::to_string(static_cast<long long>(c.before) + c.fare) +
                               " is more than cash can hold; kept at 2147483647"),
                  c.logged);
        EXPECT_FALSE(log.contains("not stored"));
    }
}
