// TweenSystem: runs every scale and fill tween of an engine after the frame's updates, in scaled
// time. Tweens are found by their text id or their target; a destroyed target ends its own.
//
//   auto& tweens = engine::tween::TweenSystem::of(engine());
//   tweens.scale(button, {.to = glm::vec3(1.15f), .duration = 0.3f, .id = "scaling"});  // pulses
//   tweens.fill(engine::tween::fillOf(bar), {.to = 0.8f, .duration = 0.5f});
//   tweens.kill("scaling");
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/engine_system.h"
#include "engine/handle.h"
#include "tween/ease.h"
#include "tween/float_target.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace engine::tween {

enum class LoopType {
    Restart,  // every loop runs from the start value to the end value
    Yoyo,     // every second loop runs back the way it came
};
inline constexpr int kForever = -1;

// A tween of a scene object's local scale, from its scale when the tween is made.
struct ScaleTween {
    glm::vec3 to{1.0f};
    float duration = 0.0f;  // seconds of scaled time for one loop
    std::string id{};       // for kill(id); an empty id is reached only through the target
    int loops = kForever;   // how many loops to play, or kForever
    LoopType loopType = LoopType::Yoyo;
    Ease ease = Ease::InOutQuad;
};

// A tween of a float, from its value when the tween is made to `to`, played once.
struct FillTween {
    float to = 1.0f;
    float duration = 0.0f;
    std::string id{};
    Ease ease = Ease::Linear;
};

class TweenSystem final : public EngineSystem {
public:
    // The engine's tween system; the first call installs it, and the engine owns it.
    static TweenSystem& of(Engine& engine);
    explicit TweenSystem(Engine& engine) : engine_(engine) {}

    // A tween made in a frame first moves in the next one, by that frame's scaled time. One of no
    // duration jumps to its end value at once. Tweens on one target run side by side; the one made
    // last writes last.
    void scale(SceneObject& target, ScaleTween tween);
    void fill(FloatTarget target, FillTween tween);

    // End tweens where they stand (no jump to the end value); each returns how many it ended.
    int kill(std::string_view id);
    int killTarget(const LifeToken& target);  // an object's or a component's lifeToken()

    bool isTweening(std::string_view id) const;
    size_t count() const;  // tweens still running

    void afterUpdate(float dt, float unscaledDt) override;

private:
    struct Running {
        std::string id;
        std::weak_ptr<const char> life;
        std::function<void(float)> apply;  // the share of the way from start to end, 0..1
        std::int64_t madeInFrame = 0;
        double elapsed = 0.0;
        float duration = 0.0f;
        int loops = 1;
        LoopType loopType = LoopType::Restart;
        Ease ease = Ease::Linear;
        bool ended = false;
    };
    void add(Running tween);
    void advance(Running& tween, float dt) const;
    float share(const Running& tween, int loop, float within) const;

    Engine& engine_;
    std::vector<Running> running_;  // in the order they were made
};

}  // namespace engine::tween
