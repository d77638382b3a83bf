// The animator's state machine, its clocks and the posing of its figure.
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/game_time.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/ui/graphic.h"

namespace engine::animation {

// Builds a table of states and transitions, plays one state per animator with at most one
// cross-fade target beside it, and writes the resulting pose onto scene objects. States are known
// by their index in the table, which is what transitions and the animator's state_ and next_ hold.
// The controller is shared and read-only to animators, while parameter values and clocks belong to
// each animator. A step picks a transition, moves the clocks, samples one or two states and hands
// the poses to the Poser.
int AnimatorController::addState(std::string name, ClipPtr clip, float speed) {
    states_.push_back({std::move(name), std::move(clip), speed});
    return static_cast<int>(states_.size()) - 1;
}

// The returned reference lets the caller set fields such as exitTime, but it points into a vector,
// so it must not be used after another transition is added. The order of adding is the order of
// priority in step().
AnimatorController::Transition& AnimatorController::addTransition(int from, int to, std::vector<Condition> conditions,
                                                                  float duration) {
    Transition t;
    t.from = from;
    t.to = to;
    t.conditions = std::move(conditions);
    t.duration = duration;
    transitions_.push_back(std::move(t));
    return transitions_.back();
}

int AnimatorController::stateIndex(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { setController(std::move(controller)); }

// The parameters are copied, so animators sharing a controller don't change each other's values.
// With no states, state_ stays -1 until step() finds some.
void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    bools_.clear();
    if (controller_) bools_ = controller_->bools();
    state_ = controller_ && !controller_->states().empty() ? controller_->defaultState() : -1;
    time_ = 0.0f;
    next_ = -1;
}

void Animator::setBool(std::string_view name, bool value) {
    auto it = bools_.find(name);
    if (it != bools_.end()) {
        it->second = value;
        return;
    }
    if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
        warned_.emplace_back(name);
        debugLog("Animator on " + object().name() + ": no parameter named " + std::string(name));
    }
}

bool Animator::getBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

// A 1.2 s clip with animator speed 1.5 and state speed 2 lasts 1.2 / 3 = 0.4 s. At rate 0 the
// clip's own length is given instead of dividing by zero.
float Animator::stateLength(int s) const {
    if (!controller_ || s < 0) return 0.0f;
    const auto& st = controller_->states()[static_cast<size_t>(s)];
    const float len = st.clip ? st.clip->length() : 0.0f;
    const float rate = std::abs(speed * st.speed);
    return rate > 0.0f ? len / rate : len;
}

Animator::StateInfo Animator::currentState() const {
    StateInfo info;
    if (!controller_ || state_ < 0) return info;
    const auto& st = controller_->states()[static_cast<size_t>(state_)];
    info.name = st.name;
    info.length = stateLength(state_);
    const float clipLen = st.clip ? st.clip->length() : 0.0f;
    // time_ is not wrapped for looping clips, so a 0.8 s clip at time_ 1.8 gives 2.25.
    info.normalizedTime = clipLen > 0.0f ? time_ / clipLen : 0.0f;
    info.loop = st.clip && st.clip->looping();
    return info;
}

void Animator::play(std::string_view stateName) {
    if (!controller_) return;
    const int s = controller_->stateIndex(stateName);
    if (s < 0) return;
    state_ = s;
    time_ = 0.0f;
    next_ = -1;
}

// An empty condition list holds at once, leaving only the exit time to wait for.
bool Animator::conditionsHold(const AnimatorController::Transition& t) const {
    for (const Condition& c : t.conditions)
        if (getBool(c.parameter) != c.value) return false;
    if (t.exitTime >= 0.0f && currentState().normalizedTime < t.exitTime) return false;
    return true;
}

void Animator::sampleState(int s, float time, Pose& out) const {
    out.clear();
    const auto& st = controller_->states()[static_cast<size_t>(s)];
    if (!st.clip) return;
    const float len = st.clip->length();
    float t = time;
    // The wrap happens only on this copy of the time; the state's clock runs on, because
    // normalizedTime counts passes from it.
    if (len > 0.0f) t = st.clip->looping() ? std::fmod(std::max(0.0f, time), len) : std::clamp(time, 0.0f, len);
    st.clip->sample(t, out);
}

void Animator::start() {
    // A step of zero still checks transitions and poses the figure, without moving the clocks.
    if (controller_ && state_ >= 0) step(0.0f);
}

void Animator::lateUpdate() {
    step(updateMode == UpdateMode::ScaledTime ? time().deltaTime : time().unscaledDeltaTime);
}

void Animator::step(float dt) {
    if (!controller_ || controller_->states().empty()) return;
    if (state_ < 0) state_ = controller_->defaultState();
    const auto& states = controller_->states();

    // While a cross-fade runs no other transition is considered; parameters changed meanwhile
    // count from the step after it ends.
    if (next_ < 0) {
        for (const auto& t : controller_->transitions()) {
            // Without the t.to != state_ test an any-state transition would restart its own target
            // on each step while its conditions hold.
            const bool fromHere = t.from == state_ || (t.from == AnimatorController::kAnyState && t.to != state_);
            if (!fromHere || t.to < 0 || t.to >= static_cast<int>(states.size()) || !conditionsHold(t)) continue;
            if (t.duration <= 0.0f) {
                state_ = t.to;
                time_ = 0.0f;
            } else {
                next_ = t.to;
                nextTime_ = 0.0f;
                fade_ = 0.0f;
                fadeLength_ = t.duration;
            }
            break;
        }
    }

    const float rate = dt * speed;
    // Each clock runs at its own state's speed, but the fade uses only the animator's: 0.15 s at
    // speed 2 takes 0.075 s. The absolute value lets a fade finish when playing backwards, and at
    // speed 0 it stands still.
    time_ += rate * states[static_cast<size_t>(state_)].speed;
    if (next_ >= 0) {
        nextTime_ += rate * states[static_cast<size_t>(next_)].speed;
        fade_ += std::abs(rate);
        if (fade_ >= fadeLength_) {
            state_ = next_;
            // The target has been running since the fade began, so its clock is carried over;
            // starting at 0 would make the figure jump.
            time_ = nextTime_;
            next_ = -1;
        }
    }

    if (!poser_) poser_ = std::make_unique<Poser>(object());
    sampleState(state_, time_, poseA_);
    if (next_ >= 0) {
        sampleState(next_, nextTime_, poseB_);
        poser_->apply(poseA_, &poseB_, fadeLength_ > 0.0f ? fade_ / fadeLength_ : 1.0f);
    } else {
        poser_->apply(poseA_);
    }
}

// A target that isn't found is remembered with a null object, so the search isn't repeated and a
// child added later under that name stays unbound. Map entries don't move, so the returned pointer
// survives later bindings.
Poser::Bound* Poser::bind(const std::string& target) {
    auto it = bound_.find(target);
    if (it != bound_.end()) return it->second.object ? &it->second : nullptr;
    Bound b;
    b.object = target.empty() ? &root_ : root_.findChild(target);
    if (b.object) {
        b.restRotation = b.object->localRotation();
        b.restPosition = b.object->localPosition();
        b.restScale = b.object->localScale();
    }
    Bound& stored = bound_.emplace(target, b).first->second;
    return stored.object ? &stored : nullptr;
}

namespace {
// The offset that leaves a part at rest: scale multiplies, so 1; rotation and position are added
// on top, so 0.
glm::vec3 identityOf(Channel c) { return c == Channel::Scale ? glm::vec3(1.0f) : glm::vec3(0.0f); }
const PoseValue* find(const Pose& p, const PoseValue& like) {
    for (const PoseValue& v : p)
        if (v.channel == like.channel && v.target == like.target) return &v;
    return nullptr;
}
}  // namespace

// The first loop handles everything in `from`, the second what only `to` names, so that a value in
// both is set once. A rotation of 30 degrees missing from `to` is 22.5 at w = 0.25.
void Poser::apply(const Pose& from, const Pose* to, float w) {
    auto set = [&](const PoseValue& pv, glm::vec3 v) {
        Bound* b = bind(pv.target);
        if (!b) return;
        SceneObject& o = *b->object;
        switch (pv.channel) {
            case Channel::Rotation:
                // Computed from the stored rest rotation, not the current one, so offsets don't
                // pile up from frame to frame.
                o.setLocalRotation(b->restRotation * glm::quat(glm::radians(v)));
                break;
            case Channel::Position: o.setLocalPosition(b->restPosition + v); break;
            case Channel::Scale: o.setLocalScale(b->restScale * v); break;
            case Channel::Alpha:
                if (auto* g = o.getComponent<ui::Graphic>()) g->colour.a = std::clamp(v.x, 0.0f, 1.0f);
                break;
        }
    };
    for (const PoseValue& a : from) {
        glm::vec3 v = a.value;
        if (to) {
            const PoseValue* b = find(*to, a);
            // A value the other state does not mention fades towards rest (alpha simply holds).
            const glm::vec3 other = b ? b->value : (a.channel == Channel::Alpha ? a.value : identityOf(a.channel));
            v = glm::mix(a.value, other, w);
        }
        set(a, v);
    }
    if (!to) return;
    // These fade in from rest: a position offset of 0.4 is 0.1 at w = 0.25. Alpha has no rest
    // value here and takes its full value at once.
    for (const PoseValue& b : *to)
        if (!find(from, b))
            set(b, glm::mix(b.channel == Channel::Alpha ? b.value : identityOf(b.channel), b.value, w));
}

}  // namespace engine::animation
