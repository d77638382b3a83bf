// The two ends of a level. Whichever comes first decides; later calls change nothing, apart from
// the completion's analytics event, which is sent on every call.
#include "level/GameCompleteScript.h"

#include <string>

#include "core/Constants.h"
#include "level/LevelManager.h"
#include "level/VehicleManager.h"
#include "level/TimeerScript.h"
#include "core/pause.h"
#include "core/progress_rules.h"
#include "core/settings_keys.h"
#include "engine/log.h"
#include "engine/settings_store.h"
#include "engine/ui/text.h"
#include "engine/wiring.h"
#include "presentation/SoundManager.h"
#include "services/AdsManager.h"
#include "services/InAppReviewManager.h"

namespace game {

namespace {
constexpr float kFailDelaySeconds = 1.2f;
}

// With 5 stops, 4 served gives "1 stop was still waiting, and then the school." and 3 served gives
// "2 stops were". At 5 or more the other sentence is returned, so a zero or negative count is
// never printed.
std::string whatWasLeft(int served, int stops) {
    const int left = stops - served;
    if (left <= 0) return "Every stop was served, but the children never reached the school.";
    const std::string count = left == 1 ? "1 stop was" : std::to_string(left) + " stops were";
    return count + " still waiting, and then the school.";
}

void GameCompleteScript::start() {
    engine::requireWired(*this, {BUSGAME_WIRED(LevelCompDialog), BUSGAME_WIRED(LevelFailDialog), BUSGAME_WIRED(sound),
                                 BUSGAME_WIRED(vehicleManager), BUSGAME_WIRED(cashtext), BUSGAME_WIRED(timetext),
                                 BUSGAME_WIRED(timeerScriptRef), BUSGAME_WIRED(failtext)});
    // Both outcomes test this flag before doing their work, so it must be false when the level
    // begins.
    done = false;
    AdsManager::instance(engine()).Analytics_levelStart(settings().get(keys::levelno));
}

void GameCompleteScript::LevelComplete() {
    AdsManager& ads = AdsManager::instance(engine());
    ads.Analytics_levelComplete(settings().get(keys::levelno));
    if (done) return;
    engine::debugLog("level complete");
    Constants::LevelOver = true;
    progress::countCompletedLevelForRating(settings());
    // Asks on odd level numbers only: level 3 does, level 4 does not. This test and the cash shown
    // below read the settings before advanceOnLevelComplete is given them.
    if (settings().get(keys::levelno) % 2 == 1) InAppReviewManager::instance(engine()).InAppReview();
    LevelCompDialog->setActive(true);
    cashtext->setText(std::to_string(settings().get(keys::cash)));
    // This copies the countdown's text as it stands on the HUD, so the dialog shows the time
    // remaining, not the time taken; in free mode it reads "Free".
    timetext->setText(timeerScriptRef->getCompletionTime());
    ads.Show_mRecBanner();
    ads.ShowInterstitial();
    progress::advanceOnLevelComplete(settings(), levelCount);
    done = true;
    // The scene runs on behind the dialog, quietly: time is not stopped for a completed level.
    sound->SoundPause(false);
    vehicleManager->VehiclePauseSound(false);
}

void GameCompleteScript::LevelFail() { fail("level Fail"); }

void GameCompleteScript::TimeUp() { fail("Time up"); }

void GameCompleteScript::fail(const char* logLine) {
    if (done) return;
    AdsManager& ads = AdsManager::instance(engine());
    ads.Show_mRecBanner();
    ads.ShowInterstitial();
    engine::debugLog(logLine);
    // Calling an empty std::function throws, hence the test first. The total is the stop count
    // that LevelManager::SetParking stored.
    failtext->setText(whatWasLeft(stopsServed ? stopsServed() : 0, Constants::passenger));
    LevelFailDialog->setActive(true);
    Constants::LevelOver = true;
    // Everything in game time stands still until a dialog button leaves the scene.
    Pause::pause(engine(), PauseReason::LevelFailed);
    done = true;
    sound->SoundPause(false);
    vehicleManager->VehiclePauseSound(false);
}

// The outcome stays open during the wait: if LevelComplete runs meanwhile it sets done, and the
// LevelFail that follows returns without effect.
engine::Routine GameCompleteScript::gameFail() {
    co_await engine::wait(kFailDelaySeconds);
    LevelFail();
}

}  // namespace game
