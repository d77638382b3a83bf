// Engine: the frame loop, the scenes and the services every component reaches.
//
// One frame, in this order (Engine::runFrame):
//   1. input        systems poll devices into Input
//   2. starts       components switched on since the last frame get start()
//   3. fixed steps  scaled time is accumulated and spent in 0.02 s steps: fixedUpdate of every
//                   component that is on, then the physics systems (step, trigger contacts)
//   4. update       per-frame update of every component that is on
//   5. systems      afterUpdate (tweens, audio bookkeeping, the ad SDK's event queue)
//   6. sequences    timed sequences and delayed calls that are due, scaled and real
//   7. late update  path movers and cutscenes move, cameras follow what moved
//   8. render
//   9. end of frame destroys, then a requested scene load, then changed settings handed to their writer
// A time scale of 0 stops step 3 and the scaled clocks of step 6, never steps 4 and 7.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_system.h"
#include "engine/game_time.h"
#include "engine/input.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "engine/scene_object.h"
#include "engine/scheduler.h"
#include "engine/settings_store.h"

namespace engine {

class Component;
class EngineSystem;
class SettingsFile;

class Engine {
public:
    // Builds a scene's objects under `root` (the scene's top level). Components are woken after
    // the whole scene exists, so builders may wire references in any order.
    using SceneBuilder = std::function<void(SceneObject& root)>;
    // Builds an object template (a named object created on demand) into `object`.
    using TemplateBuilder = std::function<void(SceneObject& object)>;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- scenes by build number
    void setSceneTable(std::vector<SceneBuilder> table) { sceneTable_ = std::move(table); }
    // Loads at the end of the frame; before the first frame it loads at once.
    void loadScene(int buildIndex);
    int activeSceneIndex() const { return activeScene_; }
    SceneObject& sceneRoot() { return *sceneRoot_; }
    SceneObject& persistentRoot() { return *persistentRoot_; }

    // --- objects
    // A new top-level object of the active scene, woken at once.
    SceneObject& createObject(std::string name);
    void registerTemplate(std::string name, TemplateBuilder builder);
    // Creates the named template at the top level of the active scene; null (and a log line
    // naming it) when unknown. Inside a scene build it wakes with the scene; otherwise at once.
    SceneObject* instantiate(std::string_view templateName);
    // The first shown object with this tag, persistent objects included; null when none.
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    SceneObject* findByName(std::string_view name) const;

    // --- the frame
    void runFrame(double realFrameSeconds);
    void addSystem(EngineSystem* system) {
        systems_.push_back(system);
        systemByType_.clear();
    }
    void removeSystem(EngineSystem* system);
    // Adds a system the engine owns (a package installs its own on first use); it outlives every
    // scene object.
    EngineSystem& adoptSystem(std::unique_ptr<EngineSystem> system);
    // The first added system of type T; null when there is none. Asked for on every ray and
    // contact query, so the answer is kept per type until the systems change.
    template <class T>
    T* findSystem() const {
        const size_t slot = systemTypeSlot<T>();
        if (slot < systemByType_.size() && systemByType_[slot].known) return static_cast<T*>(systemByType_[slot].found);
        T* found = nullptr;
        for (EngineSystem* s : systems_)
            if ((found = dynamic_cast<T*>(s))) break;
        if (slot >= systemByType_.size()) systemByType_.resize(slot + 1);
        systemByType_[slot] = FoundSystem{found, true};
        return found;
    }

    // --- services
    GameTime& time() { return time_; }
    const GameTime& time() const { return time_; }
    Input& input() { return input_; }
    Scheduler& scheduler() { return scheduler_; }
    SettingsStore& settings() { return settings_; }
    Random& random() { return random_; }
    Platform& platform() { return platform_; }
    // Where the settings persist; without one the store lives in memory only.
    void setSettingsFile(SettingsFile* file) { settingsFile_ = file; }
    void saveSettings();

    // --- bookkeeping called by SceneObject and Component
    void requestDestroy(SceneObject& object);
    void componentOn(Component& c);
    void componentOff(Component& c);
    // The steps of a frame a component that is on may have; one it has not is skipped from then on.
    static constexpr std::uint8_t kFixedStep = 1, kUpdateStep = 2, kLateStep = 4;
    void skipStep(Component& c, std::uint8_t step);
    bool building() const { return buildDepth_ > 0; }

private:
    void doLoadScene(int buildIndex);
    void wake(SceneObject& subtree);
    void flushDestroys();
    void destroyNow(SceneObject& object);
    void compactOnList();
    template <class F>
    void forEachOn(std::uint8_t step, F&& f);
    // By index: what a system runs (a click's handler, an ad event's) may install another system.
    template <class F>
    void eachSystem(F&& f) {
        for (size_t i = 0; i < systems_.size(); ++i) f(*systems_[i]);
    }
    void ensureStarted(Component& c);
    // A small number for each system type findSystem is asked for, in the order first asked.
    static size_t nextSystemTypeSlot();
    template <class T>
    static size_t systemTypeSlot() {
        static const size_t slot = nextSystemTypeSlot();
        return slot;
    }
    struct FoundSystem {
        void* found = nullptr;  // a T*, which may be an interface a system also has
        bool known = false;
    };

    // Declared first so that it outlives the systems, which withdraw their calls when they go.
    Scheduler scheduler_;
    std::vector<SceneBuilder> sceneTable_;
    std::map<std::string, TemplateBuilder, std::less<>> templates_;
    std::unique_ptr<SceneObject> sceneRoot_, persistentRoot_;
    int activeScene_ = -1;
    std::optional<int> pendingScene_;
    bool started_ = false;  // a frame has run

    std::vector<Component*> on_;          // components that are on, in the order they came on
    std::vector<std::uint8_t> onSteps_;   // beside each, the steps it may still have
    bool onHoles_ = false;
    std::vector<Component*> pendingStarts_;
    std::vector<Handle<SceneObject>> pendingDestroys_;
    std::vector<EngineSystem*> systems_;
    mutable std::vector<FoundSystem> systemByType_;  // findSystem's answers, by type slot
    std::vector<std::unique_ptr<EngineSystem>> ownedSystems_;
    int buildDepth_ = 0;
    bool sceneBuilding_ = false;
    std::vector<Handle<SceneObject>> unwoken_;  // instantiated inside another template's build
    double fixedAccumulator_ = 0.0;

    GameTime time_;
    Input input_;
    SettingsStore settings_;
    SettingsFile* settingsFile_ = nullptr;
    Random random_;
    Platform platform_;
};

}  // namespace engine
