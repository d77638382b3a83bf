// The countdown: ten minutes of 58 seconds each, from 09 : 59 down to 00 : 00, held while time
// stands still; time up takes the controls away and starts the level's fail sequence once.
#include "level/TimeerScript.h"

#include "core/Constants.h"
#include "level/GameCompleteScript.h"
#include "engine/game_time.h"
#include "engine/ui/text.h"
#include "engine/wiring.h"
#include "frontend/ModeSelection.h"

namespace game {

namespace {

constexpr int kStartMinutes = 9;
constexpr float kStartSeconds = 59.0f;

engine::ui::Text& textOf(engine::SceneObject& object) { return *object.getComponent<engine::ui::Text>(); }

}  // namespace

void TimeerScript::start() {
    engine::requireWired(*this, {BUSGAME_WIRED(time), BUSGAME_WIRED(gamecond), BUSGAME_WIRED(controls)});
    if (ModeSelection::freeMode) {
        textOf(*time).setText("Free");
        return;
    }
    settime();
}

void TimeerScript::settime() {
    min = kStartMinutes;
    sec = kStartSeconds;
}

void TimeerScript::update() {
    if (!Constants::starttime || ModeSelection::freeMode) return;
    if (timeUp_) return;  // run out: the display keeps 00 : 00
    sec -= Component::time().deltaTime;  // scaled: a stopped clock holds the countdown
    // Whole seconds cut toward zero: anything between -1 and 1 counts as 0.
    int whole = static_cast<int>(sec);
    if (min == 0 && whole == 0) {
        timeUp_ = true;
        controls->setActive(false);
        startRoutine(gamecond->gameFail());
    } else if (whole == 0 && min >= 1) {
        // The minute's last second is never shown as 00: the next minute starts at 59.
        --min;
        sec = kStartSeconds;
        whole = static_cast<int>(sec);
    }
    textOf(*time).setText("0" + std::to_string(min) + (whole <= 9 ? " : 0" : " : ") + std::to_string(whole));
}

std::string TimeerScript::getCompletionTime() const { return textOf(*time).text(); }

}  // namespace game
