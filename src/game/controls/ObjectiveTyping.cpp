// Words of the objective dialog, written in its first frame on screen: by then the level's
// start-up has chosen its stops.
#include "controls/ObjectiveTyping.h"

#include "core/settings_keys.h"
#include "engine/settings_store.h"
#include "engine/ui/text.h"
#include "engine/wiring.h"
#include "presentation/TextTyping.h"

namespace game {

std::string ObjectiveTyping::objectiveLine(int stops) {
    return "Pick up the passengers waiting at " + std::to_string(stops) + (stops == 1 ? " stop" : " stops") +
           ", then drive them all to school.";
}

void ObjectiveTyping::start() {
    engine::requireWired(*this, {BUSGAME_WIRED(title), BUSGAME_WIRED(typing)});
}

void ObjectiveTyping::update() {
    if (typed_) return;
    typed_ = true;
    title->setText("Level " + std::to_string(settings().get(keys::levelno)));
    typing->StartTyping(objectiveLine(stopCount ? stopCount() : 0));
}

}  // namespace game
