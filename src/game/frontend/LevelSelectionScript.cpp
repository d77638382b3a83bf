// Level selection's lock display and buttons. Locked levels cannot be chosen because their buttons
// are hidden; the locks over them only open the lock dialog.
#include "frontend/LevelSelectionScript.h"

#include <string>

#include "core/pause.h"
#include "core/progress_rules.h"
#include "core/settings_keys.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/settings_store.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/wiring.h"
#include "presentation/SoundManager.h"
#include "services/AdsManager.h"
#include "tween/tween_system.h"

namespace game {

// The first values go in before anything is read, so a new player's store already has what the
// next lines ask for. SetLock must run before markSelected, which judges a level open by whether
// its button is still active.
void LevelSelectionScript::start() {
    engine::requireWired(*this, {BUSGAME_WIRED(levelsLock), BUSGAME_WIRED(levelsParent), BUSGAME_WIRED(sound),
                                 BUSGAME_WIRED(lockDialog), BUSGAME_WIRED(loading), BUSGAME_WIRED(selectedMark)});
    progress::applyLevelSelectionFirstValues(settings());
    selectedLevel = settings().get(keys::levelno);
    SetLock();
    markSelected();
    AdsManager::instance(engine()).ShowInterstitial();
}

void LevelSelectionScript::SetLock() {
    engine::debugLog("called");
    progress::applyLockDisplayFirstValues(settings());
    const int n = settings().get(keys::unlocklevelno);
    engine::debugLog("unlocklevelno : " + std::to_string(n));
    // Children count from 0 and levels from 1, so index n is the first locked level: with n = 3
    // and 30 children, indices 3 to 29 lock levels 4 to 30. The loop only locks; the open levels'
    // buttons and locks stay as the scene set them. With every level open it does nothing.
    for (size_t i = static_cast<size_t>(n); i < levelsLock->childCount(); ++i) {
        levelsLock->child(i).setActive(true);
        levelsParent->child(i).setActive(false);
    }
    // Needs n to be at least 1 and no more than the number of buttons, since n - 1 is used as an
    // index here and in i_tag.
    engine::SceneObject& newest = levelsParent->child(static_cast<size_t>(n - 1));
    newest.getComponent<engine::ui::Image>()->sprite = i_open;
    engine::tween::TweenSystem::of(engine()).scale(newest, {.to = glm::vec3(1.15f), .duration = 0.3f, .id = "scaling"});
    // The newest level is open but not yet completed, so its tag is hidden; the tags of earlier
    // levels are left alone.
    i_tag[static_cast<size_t>(n - 1)]->setActive(false);
}

void LevelSelectionScript::LevelSelect(int levelnum) {
    sound->ButtonClickSound();
    settings().set(keys::levelno, levelnum);
    selectedLevel = levelnum;
    markSelected();
}

void LevelSelectionScript::markSelected() {
    // A stored level whose button is locked (a replay wrapped past the open ones) shows no mark.
    const size_t i = static_cast<size_t>(selectedLevel - 1);
    // The bounds test comes first because child(i) needs a valid index. A selectedLevel of 0 turns
    // into a huge unsigned index and fails it, so the mark is just hidden.
    const bool open = i < levelsParent->childCount() && levelsParent->child(i).activeSelf();
    selectedMark->setActive(open);
    if (!open) return;
    auto* mark = selectedMark->getComponent<engine::ui::RectTransform>();
    // Copying the anchored position lines the two up only while mark and button are measured from
    // matching anchors and parents.
    mark->anchoredPosition = levelsParent->child(i).getComponent<engine::ui::RectTransform>()->anchoredPosition;
}

void LevelSelectionScript::LockClicked() {
    sound->ButtonClickSound();
    lockDialog->setActive(true);
}

void LevelSelectionScript::LockDialogeOkBtn(engine::SceneObject& /*obj*/) {
    sound->ButtonClickSound();
    lockDialog->setActive(false);
}

void LevelSelectionScript::StartClicked(engine::SceneObject& /*obj*/) {
    sound->ButtonClickSound();
    loading->setActive(true);
    settings().set(keys::levelno, selectedLevel);
    Pause::loadScene(engine(), engine().activeSceneIndex() + 1);
}

void LevelSelectionScript::BackClicked(engine::SceneObject& /*obj*/) {
    sound->ButtonClickSound();
    Pause::loadScene(engine(), engine().activeSceneIndex() - 1);
}

void LevelSelectionScript::update() {
    if (input().keyDown(engine::Key::Escape)) Pause::loadScene(engine(), engine().activeSceneIndex() - 1);
}

}  // namespace game
