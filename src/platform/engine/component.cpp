// Component bookkeeping: the on/off switch, sequences and delayed calls tied to their owner.
#include "engine/component.h"

#include "engine/engine.h"
#include "engine/log.h"

namespace engine {
namespace {
// "Parent/Child/Object", so a line names the object a reader can find in the scene.
std::string objectPath(const SceneObject& o) {
    std::string path = o.name();
    for (const SceneObject* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}
}  // namespace

Component::~Component() {
    if (object_) {
        Engine& e = object_->engine();
        if (on_) e.componentOff(*this);
        e.scheduler().stopAllOf(this);
        e.scheduler().cancelAllInvokes(this);
    }
}

Engine& Component::engine() const { return object_->engine(); }

void Component::update() { engine().skipStep(*this, Engine::kUpdateStep); }
void Component::fixedUpdate() { engine().skipStep(*this, Engine::kFixedStep); }
void Component::lateUpdate() { engine().skipStep(*this, Engine::kLateStep); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!object_ || !object_->activeInHierarchy() || engine().building() || destroyed_) return;
    if (on && !awoken_) {
        awoken_ = true;
        awake();
    }
    if (on != on_) setOn(on);
}

void Component::setOn(bool on) {
    on_ = on;
    if (on) {
        engine().componentOn(*this);
        onEnable();
    } else {
        engine().componentOff(*this);
        onDisable();
    }
}

RoutineId Component::startRoutine(Routine routine) {
    // A routine started on a hidden object would never be stopped by hiding: refuse it, and say
    // so, since the sequence the caller counts on will never run.
    if (!object_->activeInHierarchy()) {
        debugLog("startRoutine: " + objectPath(*object_) + " is hidden; the sequence does not run");
        return 0;
    }
    return engine().scheduler().start(std::move(routine), this);
}

void Component::stopRoutine(RoutineId id) { engine().scheduler().stop(id); }
void Component::stopAllRoutines() { engine().scheduler().stopAllOf(this); }

void Component::invoke(std::string name, float delay, std::function<void()> call) {
    engine().scheduler().invoke(this, std::move(name), delay, std::move(call));
}
void Component::invokeRealtime(std::string name, float delay, std::function<void()> call) {
    engine().scheduler().invokeRealtime(this, std::move(name), delay, std::move(call));
}
void Component::cancelInvoke(std::string_view name) { engine().scheduler().cancelInvoke(this, name); }
void Component::cancelAllInvokes() { engine().scheduler().cancelAllInvokes(this); }
bool Component::isInvoking(std::string_view name) const { return engine().scheduler().isInvoking(this, name); }

GameTime& Component::time() const { return engine().time(); }
Input& Component::input() const { return engine().input(); }
SettingsStore& Component::settings() const { return engine().settings(); }
Random& Component::random() const { return engine().random(); }
Platform& Component::platform() const { return engine().platform(); }

}  // namespace engine
