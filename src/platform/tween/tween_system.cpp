// TweenSystem: the loop arithmetic (which loop, which way, how far into it) and the bookkeeping
// of ids and targets.
#include "tween/tween_system.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/scene_object.h"

namespace engine::tween {
namespace {

// Two tokens belong to the same owner when neither orders before the other. owner_before compares
// the shared ownership rather than a pointer value, so a token that has already expired can still
// be matched.
bool sameOwner(const std::weak_ptr<const char>& a, const LifeToken& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

TweenSystem& TweenSystem::of(Engine& engine) {
    if (auto* installed = engine.findSystem<TweenSystem>()) return *installed;
    return static_cast<TweenSystem&>(engine.adoptSystem(std::make_unique<TweenSystem>(engine)));
}

void TweenSystem::scale(SceneObject& target, ScaleTween tween) {
    // The start is read once, here. A second scale tween begun halfway through a pulse therefore
    // takes that half-grown scale as its own start value.
    const glm::vec3 from = target.localScale(), to = tween.to;
    SceneObject* object = &target;  // only touched while its life token lives
    add({.id = std::move(tween.id),
         .life = target.lifeToken(),
         .apply = [object, from, to](float k) { object->setLocalScale(from + (to - from) * k); },
         .duration = tween.duration,
         .loops = tween.loops,
         .loopType = tween.loopType,
         .ease = tween.ease});
}

void TweenSystem::fill(FloatTarget target, FillTween tween) {
    // The accessors may refer to the owner, so its token is checked before target.get() is called.
    if (target.life.expired()) return;
    const float from = target.get(), to = tween.to;
    add({.id = std::move(tween.id),
         .life = std::move(target.life),
         .apply = [set = std::move(target.set), from, to](float k) { set(from + (to - from) * k); },
         .duration = tween.duration,
         .loops = 1,
         .loopType = LoopType::Restart,
         .ease = tween.ease});
}

void TweenSystem::add(Running tween) {
    if (tween.loops == 0) return;
    // Written as a negation so that a NaN duration is caught too, which also keeps zero out of the
    // divisions in advance(). A Yoyo of 2 loops asks for loop 1 at 1.0, a share of 0, and lands
    // back on its start; an endless tween counts as loop 0 and lands on its end value.
    if (!(tween.duration > 0.0f)) {
        // Nothing to animate: land where a finished tween would.
        tween.apply(share(tween, tween.loops == kForever ? 0 : tween.loops - 1, 1.0f));
        return;
    }
    // advance() compares this stamp with the current frame and skips the tween until the number
    // changes.
    tween.madeInFrame = engine_.time().frameCount;
    running_.push_back(std::move(tween));
}

int TweenSystem::kill(std::string_view id) {
    if (id.empty()) return 0;
    int ended = 0;
    for (Running& t : running_) {
        if (t.ended || t.id != id) continue;
        // Only marked here, not erased, because a setter may call this while afterUpdate() is
        // walking the list by index.
        t.ended = true;
        ++ended;
    }
    return ended;
}

int TweenSystem::killTarget(const LifeToken& target) {
    int ended = 0;
    for (Running& t : running_) {
        if (t.ended || !sameOwner(t.life, target)) continue;
        t.ended = true;
        ++ended;
    }
    return ended;
}

bool TweenSystem::isTweening(std::string_view id) const {
    return std::any_of(running_.begin(), running_.end(), [&](const Running& t) {
        return !t.ended && !t.life.expired() && t.id == id;
    });
}

size_t TweenSystem::count() const {
    return static_cast<size_t>(std::count_if(running_.begin(), running_.end(), [](const Running& t) {
        return !t.ended && !t.life.expired();
    }));
}

void TweenSystem::afterUpdate(float dt, float /*unscaledDt*/) {
    // A target's setter could make or kill tweens: walk by index, over those that existed before.
    const size_t n = running_.size();
    for (size_t i = 0; i < n; ++i)
        if (!running_[i].ended) advance(running_[i], dt);
    // erase_if keeps the order of the tweens that remain, so the one made last still writes last.
    std::erase_if(running_, [](const Running& t) { return t.ended; });
}

void TweenSystem::advance(Running& t, float dt) const {
    if (t.life.expired()) {
        t.ended = true;
        return;
    }
    if (t.madeInFrame == engine_.time().frameCount) return;
    t.elapsed += dt;
    const double d = t.duration;
    if (t.loops != kForever && t.elapsed >= d * t.loops) {
        // Marked before apply() runs, so a setter that asks isTweening() or count() no longer
        // finds this tween.
        t.ended = true;
        t.apply(share(t, t.loops - 1, 1.0f));
        return;
    }
    // An endless tween keeps its clock within one cycle so that hours of pulsing stay precise.
    if (t.loops == kForever) t.elapsed = std::fmod(t.elapsed, t.loopType == LoopType::Yoyo ? 2.0 * d : d);
    // With a duration of 0.3 and 0.45 elapsed, loop is 1 and the progress within it is 0.5.
    const double loop = std::floor(t.elapsed / d);
    t.apply(share(t, static_cast<int>(loop), static_cast<float>((t.elapsed - loop * d) / d)));
}

float TweenSystem::share(const Running& t, int loop, float within) const {
    // The progress is mirrored before easing, so the way back retraces the same curve: InQuad at
    // 0.25 of a backward loop gives 0.75 * 0.75 = 0.5625.
    const bool backwards = t.loopType == LoopType::Yoyo && loop % 2 == 1;
    return ease(t.ease, backwards ? 1.0f - within : within);
}

}  // namespace engine::tween
