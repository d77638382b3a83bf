// Mode selection's buttons and back key. The mode flag outlives the scene; nothing else here does.
#include "frontend/ModeSelection.h"

#include <array>

#include "core/pause.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/wiring.h"
#include "presentation/SoundManager.h"

namespace game {
namespace {

float screenCentreX(const engine::SceneObject& o) {
    const auto* rect = o.getComponent<engine::ui::RectTransform>();
    const std::array<glm::vec2, 4> c = rect->worldCorners();
    return (c[0].x + c[2].x) * 0.5f;
}

}  // namespace

void ModeSelection::Career(engine::SceneObject& obj) {
    sound->ButtonClickSound();
    freeMode = false;
    selectedImagePos(obj);
}

void ModeSelection::Free(engine::SceneObject& obj) {
    sound->ButtonClickSound();
    freeMode = true;
    selectedImagePos(obj);
}

void ModeSelection::selectedImagePos(engine::SceneObject& obj) {
    // Only the horizontal place changes: the marker keeps its own height whichever button it joins.
    auto* marker = selectedImage->getComponent<engine::ui::RectTransform>();
    const float pixelsPerUnit = marker->canvas()->scaleFactor();
    marker->anchoredPosition.x += (screenCentreX(obj) - screenCentreX(*selectedImage)) / pixelsPerUnit;
    selectedImage->setActive(true);
}

void ModeSelection::Play() {
    sound->ButtonClickSound();
    int step = 1;
    if (freeMode) {
        loading->setActive(true);
        step = 2;
    }
    startRoutine(SceneChange(step));
}

engine::Routine ModeSelection::SceneChange(int scenenum) {
    co_await engine::wait(0.0f);
    Pause::loadScene(engine(), engine().activeSceneIndex() + scenenum);
}

void ModeSelection::Back() {
    sound->ButtonClickSound();
    Pause::loadScene(engine(), engine().activeSceneIndex() - 1);
}

void ModeSelection::start() {
    engine::requireWired(*this, {BUSGAME_WIRED(loading), BUSGAME_WIRED(sound), BUSGAME_WIRED(selectedImage)});
}

void ModeSelection::update() {
    // The back key on every platform, and without a click.
    if (input().keyDown(engine::Key::Escape)) Pause::loadScene(engine(), engine().activeSceneIndex() - 1);
}

}  // namespace game
