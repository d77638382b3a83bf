// Animator: a state machine of clips driven by named bool parameters. Each frame, after the
// updates and timed sequences, it takes the first transition whose conditions hold, moves the
// clock of its state on, and poses its figure (blending across a transition). A parameter set
// during a frame therefore changes the state in that frame's late step: until then the state
// reported is the one before.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animation_clip.h"
#include "engine/component.h"

namespace engine {
class SceneObject;
}

namespace engine::animation {

// Puts poses on a figure: each part's rest placement is taken the first time a pose names it,
// and offsets apply on top of it.
class Poser {
public:
    explicit Poser(SceneObject& root) : root_(root) {}
    // `from`, or `from` blended towards `to` by `weight` (0..1).
    void apply(const Pose& from, const Pose* to = nullptr, float weight = 0.0f);

private:
    struct Bound {
        SceneObject* object = nullptr;
        glm::quat restRotation{1, 0, 0, 0};
        glm::vec3 restPosition{0.0f}, restScale{1.0f};
    };
    Bound* bind(const std::string& target);
    SceneObject& root_;
    std::map<std::string, Bound> bound_;
};

struct Condition {
    std::string parameter;
    bool value = true;
};

class AnimatorController {
public:
    static constexpr int kAnyState = -1;
    struct State {
        std::string name;
        ClipPtr clip;
        float speed = 1.0f;
    };
    struct Transition {
        int from = kAnyState;  // kAnyState: from whichever state is playing (never into itself)
        int to = 0;
        std::vector<Condition> conditions;  // all must hold
        float exitTime = -1.0f;  // >= 0: also wait until the state's normalised time reaches it
        float duration = 0.15f;  // seconds of cross-fade
    };

    void addBool(std::string name, bool initial = false) { bools_[std::move(name)] = initial; }
    int addState(std::string name, ClipPtr clip, float speed = 1.0f);
    Transition& addTransition(int from, int to, std::vector<Condition> conditions, float duration = 0.15f);
    void setDefaultState(int index) { default_ = index; }

    const std::map<std::string, bool, std::less<>>& bools() const { return bools_; }
    const std::vector<State>& states() const { return states_; }
    const std::vector<Transition>& transitions() const { return transitions_; }
    int defaultState() const { return default_; }
    int stateIndex(std::string_view name) const;

private:
    std::map<std::string, bool, std::less<>> bools_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    int default_ = 0;
};

class Animator : public Component {
public:
    enum class UpdateMode : std::uint8_t { ScaledTime, UnscaledTime };

    explicit Animator(std::shared_ptr<const AnimatorController> controller = nullptr);
    void setController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    // Playback speed of every state, times its own speed.
    float speed = 1.0f;
    UpdateMode updateMode = UpdateMode::ScaledTime;

    // Unknown names are reported once in the log and otherwise ignored.
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;

    struct StateInfo {
        std::string name;
        float length = 0.0f;          // seconds one pass lasts at the present speeds
        float normalizedTime = 0.0f;  // passes played: 0.5 halfway through the first, 2.25 a
                                      // quarter into the third (a looping state keeps counting)
        bool loop = false;
    };
    // The state the first (only) layer is in; during a cross-fade, the one it is leaving.
    StateInfo currentState() const;
    bool inTransition() const { return next_ >= 0; }
    // Jumps to a state by name at its start, without a cross-fade.
    void play(std::string_view stateName);

    // Moves the animation on by `dt` and poses the figure (the engine calls this every frame).
    void step(float dt);

protected:
    void start() override;
    void lateUpdate() override;

private:
    float stateLength(int state) const;
    bool conditionsHold(const AnimatorController::Transition& t) const;
    void sampleState(int state, float time, Pose& out) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::map<std::string, bool, std::less<>> bools_;
    std::vector<std::string> warned_;
    int state_ = -1;
    float time_ = 0.0f;     // seconds into the current state, at the clip's own pace
    int next_ = -1;         // the state faded to, or -1
    float nextTime_ = 0.0f;
    float fade_ = 0.0f, fadeLength_ = 0.0f;
    std::unique_ptr<Poser> poser_;
    Pose poseA_, poseB_;
};

}  // namespace engine::animation
