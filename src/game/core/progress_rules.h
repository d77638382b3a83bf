// The rules every screen follows when it writes progress and settings: the first values each
// screen gives an absent key, the progress step at level completion and its undo for a restart.
#pragma once

namespace engine {
class SettingsStore;
}

namespace game::progress {

// When the ad service first wakes: "GDPR" = 0 if absent.
void applyAdServiceFirstValues(engine::SettingsStore& store);
// When the main menu starts: "traction" 1, "sound" 1.0, "music" 1.0, "graphics" `graphicsFirst`
// (0, high, unless the machine wants the automatic 2), each if absent.
void applyMainMenuFirstValues(engine::SettingsStore& store, int graphicsFirst = 0);
// When the level-selection screen starts: "levelno" = 1 if absent.
void applyLevelSelectionFirstValues(engine::SettingsStore& store);
// When the level-selection lock display runs: "unlocklevelno" = 1 if absent.
void applyLockDisplayFirstValues(engine::SettingsStore& store);
// Every time the vehicle-selection screen starts: "vehicle" = 0, "vehicle0lock" = 1.
void applyVehicleSelectionStart(engine::SettingsStore& store);

// Once per completed level: the last level wraps to 1; completing the highest open level opens the next.
void advanceOnLevelComplete(engine::SettingsStore& store, int levelCount);
// A restart from the level-complete dialog plays the completed level again: undoes the step above.
void stepBackForRestart(engine::SettingsStore& store, int levelCount);
// A passenger's fare and any other earning: added to "cash" and held at the key's top rather than
// wrapped past it (a wrapped sum would be refused by the store and the fare lost); a fare cut
// short is said so in the log. Returns the new cash.
int earnCash(engine::SettingsStore& store, int amount);
// Counts a completed level towards the rating prompt: 1 when absent, else one more.
void countCompletedLevelForRating(engine::SettingsStore& store);

}  // namespace game::progress
