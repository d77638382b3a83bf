// SingleInstance<T>: the one live T of the process (a service component such as the ad service),
// kept across scene loads, made on demand from the object template named T::kTemplateName.
#pragma once

#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene_object.h"

namespace engine {

// T derives from Component and from SingleInstance<T>, calls claimInstance() first thing in its
// awake and releaseInstance() in its onDestroy.
template <class T>
class SingleInstance {
public:
    static inline T* Instance = nullptr;

    // The live T. Inside a scene build, a copy the builder has placed but that has not woken yet
    // is the live one from this call on. Without any, one is made from its template at once (a T
    // that offers registerDefaultTemplate(engine) is made with it when no template is known).
    static T& instance(Engine& engine) {
        if (Instance) return *Instance;
        if (T* placed = findPlaced(engine)) {
            Instance = placed;
            placed->object().persistAcrossLoads();
            return *placed;
        }
        SceneObject* object = engine.instantiate(T::kTemplateName);
        if constexpr (requires { T::registerDefaultTemplate(engine); }) {
            if (!object) {
                T::registerDefaultTemplate(engine);
                object = engine.instantiate(T::kTemplateName);
            }
        }
        if (!object) object = &engine.createObject(T::kTemplateName);
        if (!Instance) {
            // Not woken yet (a scene build): claim it now rather than hand back nothing.
            T* made = object->getComponent<T>();
            if (!made) {
                debugLog(std::string("instance: the template ") + T::kTemplateName + " has no such component; one is added");
                made = &object->addComponent<T>();
            }
            Instance = made;
        }
        debugLog("instance created********");
        Instance->object().persistAcrossLoads();
        return *Instance;
    }

private:
    static T* findPlaced(Engine& engine) {
        T* found = nullptr;
        for (SceneObject* root : {&engine.sceneRoot(), &engine.persistentRoot()})
            root->visit([&](SceneObject& o) {
                if (!found && !o.destroyRequested()) found = o.getComponent<T>();
            });
        return found;
    }

protected:
    // True when this copy is the live one, kept across scene loads; a later copy destroys its own
    // object (at the end of the frame) and answers false.
    bool claimInstance() {
        T& self = static_cast<T&>(*this);
        if (!Instance) Instance = &self;
        if (Instance != &self) {
            self.object().destroy();
            return false;
        }
        self.object().persistAcrossLoads();
        return true;
    }
    void releaseInstance() {
        if (Instance == static_cast<T*>(this)) Instance = nullptr;
    }
};

}  // namespace engine
