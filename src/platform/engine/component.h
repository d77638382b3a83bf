// Component: behaviour attached to a scene object. The engine calls, in this order:
//   awake      once, when the component first exists on a shown object
//   onEnable   whenever it becomes on (switched on and its object shown)
//   start      once, before its first update
//   fixedUpdate / update / lateUpdate   every physics step / frame, while on
//   onDisable  whenever it stops being on; a hidden object's timed sequences stop as well
//   onDestroy  once, when its object is destroyed (end of frame) or its scene unloads; its event
//              subscriptions are withdrawn right after
// Trigger-contact hooks are called by the physics world after each physics step.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/event.h"
#include "engine/handle.h"
#include "engine/routine.h"

namespace engine {

class Collider;
class Engine;
class SceneObject;
class Input;
class SettingsStore;
class Random;
class Platform;
struct GameTime;

class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& object() const { return *object_; }
    Engine& engine() const;
    const LifeToken& lifeToken() const { return life_; }

    // The component's own switch; an object that is hidden keeps its components off regardless.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const { return on_; }

    // Trigger contacts: `other` is the collider of the other volume or body.
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}

    // --- event subscriptions that end with this component: withdrawn when its object is destroyed
    // or its scene unloads, so an event never calls a dead component. Scene builders wiring a
    // button to a handler use them too: `panel.listen(button.onClick, [&panel](auto& o) {...})`.
    template <class... Args, class F>
    void listen(Event<Args...>& event, F&& handler) {
        keep(event.subscribe(std::forward<F>(handler)));
    }
    void keep(Subscription subscription) { subscriptions_.add(std::move(subscription)); }

protected:
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    // The frame's steps. The bodies here tell the engine that this component has no such step,
    // so it is not called for it again: an override never calls them.
    virtual void update();
    virtual void fixedUpdate();
    virtual void lateUpdate();
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // --- timed sequences owned by this component
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();
    // --- delayed calls by name: `invoke` waits in scaled time (holds while paused),
    // `invokeRealtime` in real time
    void invoke(std::string name, float delay, std::function<void()> call);
    void invokeRealtime(std::string name, float delay, std::function<void()> call);
    void cancelInvoke(std::string_view name);
    void cancelAllInvokes();
    bool isInvoking(std::string_view name) const;

    // --- the engine's services
    GameTime& time() const;
    Input& input() const;
    SettingsStore& settings() const;
    Random& random() const;
    Platform& platform() const;

private:
    friend class SceneObject;
    friend class Engine;
    void setOn(bool on);  // engine bookkeeping for onEnable/onDisable

    Subscriptions subscriptions_;  // what listen() and keep() hold
    SceneObject* object_ = nullptr;
    LifeToken life_ = makeLifeToken();
    bool enabled_ = true;
    bool on_ = false;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    size_t slot_ = static_cast<size_t>(-1);  // index in the engine's list of components that are on
};

}  // namespace engine
