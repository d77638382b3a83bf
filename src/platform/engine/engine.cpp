// The frame loop and scene management. The order of a frame is documented on Engine in engine.h.
#include "engine/engine.h"

#include <algorithm>
#include <atomic>

#include "engine/component.h"
#include "engine/engine_system.h"
#include "engine/log.h"
#include "engine/settings_file.h"

namespace engine {
namespace {
// Float frame times summed in double drift a little; a step this close to due is due.
constexpr double kStepEpsilon = 1e-9;
}  // namespace

Engine::Engine() {
    sceneRoot_ = std::make_unique<SceneObject>(*this, "scene");
    persistentRoot_ = std::make_unique<SceneObject>(*this, "persistent");
    // The roots have no parent, so their active state is set by hand. isRoot_ keeps them out of
    // searches and makes requestDestroy ignore them.
    for (auto* r : {sceneRoot_.get(), persistentRoot_.get()}) {
        r->isRoot_ = true;
        r->activeInHierarchy_ = true;
    }
}

Engine::~Engine() {
    // Components get onDisable and onDestroy as at a scene unload, while every service still exists.
    for (SceneObject* root : {sceneRoot_.get(), persistentRoot_.get()}) {
        while (root->childCount() > 0) destroyNow(root->child(0));
    }
    sceneRoot_.reset();
    persistentRoot_.reset();
}

void Engine::loadScene(int buildIndex) {
    if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= sceneTable_.size()) {
        debugLog("loadScene: there is no scene " + std::to_string(buildIndex));
        return;
    }
    // Before the first frame the scene is built at once. Later calls wait for the end of the
    // frame, and the last one made in a frame wins.
    if (!started_) {
        doLoadScene(buildIndex);
        return;
    }
    pendingScene_ = buildIndex;
}

void Engine::doLoadScene(int buildIndex) {
    // Cleared first so that, once frames are running, a loadScene made during the unload or the
    // build is kept for the next frame.
    pendingScene_.reset();
    eachSystem([&](EngineSystem& s) { s.sceneUnloading(); });
    while (sceneRoot_->childCount() > 0) destroyNow(sceneRoot_->child(0));
    flushDestroys();
    activeScene_ = buildIndex;
    ++buildDepth_;
    sceneBuilding_ = true;
    sceneTable_[static_cast<size_t>(buildIndex)](*sceneRoot_);
    sceneBuilding_ = false;
    --buildDepth_;
    wake(*sceneRoot_);
    wake(*persistentRoot_);  // objects the builder marked persistent have moved there
}

void Engine::wake(SceneObject& subtree) {
    // Objects are listed first because awake() may add objects and change the tree being walked.
    // Components are walked by index, with the size read again each time, so one added to the
    // object by awake() is still reached.
    std::vector<SceneObject*> objects;
    subtree.visit([&](SceneObject& o) { objects.push_back(&o); });
    for (SceneObject* o : objects) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            if (!o->activeInHierarchy_) break;
            Component& c = *o->components_[i];
            if (c.destroyed_) continue;
            if (!c.awoken_) {
                c.awoken_ = true;
                c.awake();
            }
            // awake() may have disabled the component or deactivated its object, so both are
            // looked at again.
            if (c.enabled_ && !c.on_ && o->activeInHierarchy_) c.setOn(true);
        }
    }
}

SceneObject& Engine::createObject(std::string name) { return sceneRoot_->createChild(std::move(name)); }

void Engine::registerTemplate(std::string name, TemplateBuilder builder) {
    templates_[std::move(name)] = std::move(builder);
}

// If template A's builder instantiates B, B is queued in unwoken_; once A's builder returns, A
// wakes first and then B. B is made under the scene root, so A's own wake would not reach it
// unless the builder moved it.
SceneObject* Engine::instantiate(std::string_view templateName) {
    auto it = templates_.find(templateName);
    if (it == templates_.end()) {
        debugLog("instantiate: no object template named " + std::string(templateName));
        return nullptr;
    }
    ++buildDepth_;
    SceneObject& object = sceneRoot_->createChild(std::string(templateName));
    it->second(object);
    --buildDepth_;
    if (sceneBuilding_) return &object;  // the scene's own wake covers it
    if (building()) {
        // Made by another template's builder: it wakes when the outermost template is done.
        unwoken_.emplace_back(&object);
        return &object;
    }
    std::vector<Handle<SceneObject>> inner;
    // Swapped out before waking, since an awake() may instantiate again and that call uses
    // unwoken_ itself.
    inner.swap(unwoken_);
    wake(object);
    for (auto& h : inner)
        if (SceneObject* o = h.get()) wake(*o);
    return &object;
}

SceneObject* Engine::findWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    for (SceneObject* root : {sceneRoot_.get(), persistentRoot_.get()}) {
        root->visit([&](SceneObject& o) {
            if (!found && !o.isRoot_ && o.activeInHierarchy_ && o.tag_ == tag) found = &o;
        });
        if (found) return found;
    }
    return nullptr;
}

std::vector<SceneObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (SceneObject* root : {sceneRoot_.get(), persistentRoot_.get()})
        root->visit([&](SceneObject& o) {
            if (!o.isRoot_ && o.activeInHierarchy_ && o.tag_ == tag) out.push_back(&o);
        });
    return out;
}

// Inactive objects are found too, unlike by tag, and a match in the scene wins over a persistent
// one.
SceneObject* Engine::findByName(std::string_view name) const {
    SceneObject* found = nullptr;
    for (SceneObject* root : {sceneRoot_.get(), persistentRoot_.get()})
        root->visit([&](SceneObject& o) {
            if (!found && !o.isRoot_ && o.name_ == name) found = &o;
        });
    return found;
}

void Engine::removeSystem(EngineSystem* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
    systemByType_.clear();
}

size_t Engine::nextSystemTypeSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

EngineSystem& Engine::adoptSystem(std::unique_ptr<EngineSystem> system) {
    EngineSystem& ref = *system;
    ownedSystems_.push_back(std::move(system));
    addSystem(&ref);
    return ref;
}

void Engine::saveSettings() {
    if (settingsFile_) settingsFile_->saveIfDirty(settings_);
}

void Engine::requestDestroy(SceneObject& object) {
    if (object.destroyRequested_ || object.isRoot_) return;
    object.destroyRequested_ = true;
    pendingDestroys_.emplace_back(&object);
}

void Engine::componentOn(Component& c) {
    // on_ and onSteps_ run in parallel and slot_ is the index into both, so they must grow and
    // shrink together. Each time a component comes on it gets all three steps back, whatever
    // skipStep cleared before.
    c.slot_ = on_.size();
    on_.push_back(&c);
    onSteps_.push_back(kFixedStep | kUpdateStep | kLateStep);
    if (!c.started_) pendingStarts_.push_back(&c);
}

void Engine::componentOff(Component& c) {
    // The slot is emptied, not erased, because forEachOn may be walking the list by index. With A,
    // B, C on, turning B off leaves A, null, C; compactOnList later makes that A, C and gives C
    // slot 1.
    if (c.slot_ < on_.size() && on_[c.slot_] == &c) on_[c.slot_] = nullptr;
    c.slot_ = static_cast<size_t>(-1);
    onHoles_ = true;
    auto it = std::find(pendingStarts_.begin(), pendingStarts_.end(), &c);
    if (it != pendingStarts_.end()) *it = nullptr;
}

void Engine::skipStep(Component& c, std::uint8_t step) {
    if (c.slot_ < on_.size() && on_[c.slot_] == &c) onSteps_[c.slot_] &= static_cast<std::uint8_t>(~step);
}

// Moves entries down, so it must not run during a forEachOn pass. `out` never passes `i`, so no
// entry is overwritten before it is read.
void Engine::compactOnList() {
    if (!onHoles_) return;
    size_t out = 0;
    for (size_t i = 0; i < on_.size(); ++i) {
        Component* c = on_[i];
        if (!c) continue;
        c->slot_ = out;
        onSteps_[out] = onSteps_[i];
        on_[out++] = c;
    }
    on_.resize(out);
    onSteps_.resize(out);
    onHoles_ = false;
}

void Engine::ensureStarted(Component& c) {
    if (c.started_) return;
    c.started_ = true;
    c.start();
}

template <class F>
void Engine::forEachOn(std::uint8_t step, F&& f) {
    // Components that come on during the pass wait for the next one. Most components have none
    // of the steps, and the pass looks at their byte beside the list, never at them.
    const size_t n = on_.size();
    // Goes by index, not by iterator, as a callback may grow on_ and move its storage.
    for (size_t i = 0; i < n; ++i) {
        if (!(onSteps_[i] & step)) continue;
        Component* c = on_[i];
        if (!c) continue;
        ensureStarted(*c);
        if (c->on_) f(*c);
    }
}

void Engine::destroyNow(SceneObject& object) {
    std::vector<SceneObject*> subtree;
    object.visit([&](SceneObject& o) {
        o.destroyRequested_ = true;  // a destroy asked for from onDestroy below is already covered
        subtree.push_back(&o);
    });
    // The order matters: a component goes off, loses its scheduled work, and only then gets
    // onDestroy, which is skipped if it never had awake(). Its subscriptions go last, before the
    // subtree is freed.
    for (SceneObject* o : subtree) {
        for (auto& c : o->components_) {
            if (c->destroyed_) continue;
            if (c->on_) c->setOn(false);
            scheduler_.stopAllOf(c.get());
            scheduler_.cancelAllInvokes(c.get());
            c->destroyed_ = true;
            if (c->awoken_) c->onDestroy();
            c->subscriptions_.clear();
        }
    }
    if (object.parent_) object.parent_->takeChild(object);  // frees the subtree
}

void Engine::flushDestroys() {
    // onDestroy may request more destroys, so batches are taken until none is left.
    while (!pendingDestroys_.empty()) {
        std::vector<Handle<SceneObject>> batch;
        batch.swap(pendingDestroys_);
        // Destroying a parent destroys its children: only the topmost of the batch are destroyed.
        std::vector<Handle<SceneObject>> tops;
        for (auto& h : batch) {
            SceneObject* o = h.get();
            if (!o) continue;
            bool covered = false;
            for (SceneObject* p = o->parent_; p && !covered; p = p->parent_) covered = p->destroyRequested_;
            if (!covered) tops.push_back(h);
        }
        for (auto& h : tops)
            if (SceneObject* o = h.get()) destroyNow(*o);
    }
}

void Engine::runFrame(double realFrameSeconds) {
    started_ = true;
    GameTime& t = time_;
    ++t.frameCount;
    // The cap limits how many fixed steps a long stall can bring on.
    const float frame = std::min(static_cast<float>(realFrameSeconds), t.maximumDeltaTime);
    t.unscaledDeltaTime = frame;
    t.unscaledTime += realFrameSeconds;
    t.deltaTime = frame * t.timeScale;
    t.time += t.deltaTime;
    scheduler_.beginFrame(t.frameCount, t.time, t.unscaledTime);

    input_.beginFrame();
    eachSystem([&](EngineSystem& s) { s.pollInput(input_); });

    // Components that came on since the last frame start before any of them updates.
    std::vector<Component*> starting;
    // Swapped out because a start() may bring further components on; those join the new list, and
    // forEachOn starts them if a pass reaches them first.
    starting.swap(pendingStarts_);
    for (Component* c : starting)
        if (c && c->on_) ensureStarted(*c);

    // Leftover time carries over: with a step of 0.02, a frame of 0.05 runs two steps and keeps
    // 0.01, so the next such frame runs three. A time scale of 0 adds nothing.
    fixedAccumulator_ += t.deltaTime;
    while (fixedAccumulator_ + kStepEpsilon >= t.fixedDeltaTime) {
        fixedAccumulator_ -= t.fixedDeltaTime;
        // During a step deltaTime holds the fixed step, so fixedUpdate code can read it as usual;
        // the frame's own value is put back afterwards.
        const float frameDelta = t.deltaTime;
        t.inFixedStep = true;
        t.deltaTime = t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        ++t.fixedStepCount;
        forEachOn(kFixedStep, [](Component& c) { c.fixedUpdate(); });
        eachSystem([&](EngineSystem& s) { s.physicsStep(t.fixedDeltaTime); });
        t.inFixedStep = false;
        t.deltaTime = frameDelta;
    }

    forEachOn(kUpdateStep, [](Component& c) { c.update(); });
    eachSystem([&](EngineSystem& s) { s.afterUpdate(t.deltaTime, t.unscaledDeltaTime); });
    scheduler_.run();
    forEachOn(kLateStep, [](Component& c) { c.lateUpdate(); });
    eachSystem([&](EngineSystem& s) { s.render(); });

    // Requested destroys wait until here, so such an object is still there for late updates and
    // rendering. Compaction follows the destroys and the scene load, since both can empty slots,
    // and no pass is running by then.
    flushDestroys();
    if (pendingScene_) doLoadScene(*pendingScene_);
    compactOnList();
    saveSettings();
    eachSystem([&](EngineSystem& s) { s.endFrame(); });
}

}  // namespace engine
