// Cutscene: a run goes from playing to finished; both ways out (played out, ended early) pass
// through finish(), which is what makes the callback run exactly once.
#include "cutscene/cutscene.h"

#include "engine/game_time.h"

namespace engine::cutscene {

void Cutscene::play() {
    playing_ = true;
    elapsed_ = 0.0f;
    startFrame_ = time().frameCount;
    apply(0.0f);
}

void Cutscene::end() {
    if (!playing_) return;
    elapsed_ = timeline_.duration();
    apply(elapsed_);
    finish();
}

void Cutscene::lateUpdate() {
    // The frame it was started in has already been lived: the run counts from the next one.
    if (!playing_ || time().frameCount == startFrame_) return;
    elapsed_ += time().deltaTime;
    apply(elapsed_);
    if (elapsed_ >= timeline_.duration()) finish();
}

void Cutscene::apply(float at) {
    SceneObject* target = target_.get();
    if (!target || timeline_.empty()) return;
    const Placement p = timeline_.at(at);
    target->setPosition(p.position);
    target->setRotation(p.rotation);
}

void Cutscene::finish() {
    playing_ = false;
    // A listener may start the cutscene again or destroy things; nothing of this run is touched
    // after it.
    finished.raise();
}

}  // namespace engine::cutscene
