// SceneObject: a node of a scene with a name, a tag, a shown/hidden state, a placement and
// components. A parent owns its children (in order) and their components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/handle.h"

namespace engine {

class Component;
class Engine;

class SceneObject {
public:
    SceneObject(Engine& engine, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Engine& engine() const { return *engine_; }
    const LifeToken& lifeToken() const { return life_; }

    // --- identity
    const std::string& name() const { return name_; }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    // --- shown / hidden. Showing wakes and switches on the components of everything that becomes
    // shown; hiding switches them off and stops their timed sequences.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool shown);

    // --- hierarchy. parent() is null for a top-level object.
    SceneObject* parent() const;
    size_t childCount() const { return children_.size(); }
    SceneObject& child(size_t index) const { return *children_.at(index); }
    // A direct child by name, or a path of names separated by '/'; null when absent.
    SceneObject* findChild(std::string_view nameOrPath) const;
    size_t siblingIndex() const;
    // Moves this object under `newParent` (null: the top level of its scene), appended last.
    void setParent(SceneObject* newParent, bool keepWorldPlacement = true);
    // Moves this object to the top level of its scene, keeping its world placement.
    void detachToTop() { setParent(nullptr, true); }
    bool isTopLevel() const { return parent() == nullptr; }
    // Creates a child at the end of the child list.
    SceneObject& createChild(std::string name);

    // --- placement, local to the parent
    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        placementChanged();
    }
    void setLocalRotation(const glm::quat& r) {
        localRotation_ = r;
        placementChanged();
    }
    void setLocalScale(const glm::vec3& s) {
        localScale_ = s;
        placementChanged();
    }
    void setLocalEulerDegrees(const glm::vec3& degrees);
    // --- placement in the world, worked out when first read after a change here or above
    glm::mat4 localMatrix() const;
    glm::mat4 worldMatrix() const { return world().matrix; }
    glm::vec3 position() const { return world().position; }
    glm::quat rotation() const { return world().rotation; }
    glm::vec3 lossyScale() const { return world().scale; }
    void setPosition(const glm::vec3& world);
    void setRotation(const glm::quat& world);
    // The object's own axes in world space: +Z forward, +X right, +Y up.
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;

    // --- components
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object first; hidden objects only when asked.
    template <class T>
    T* getComponentInChildren(bool includeHidden = false) const {
        if (!includeHidden && !activeInHierarchy_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->getComponentInChildren<T>(includeHidden)) return t;
        return nullptr;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent())
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // --- lifetime
    // Destroyed with its children at the end of the frame.
    void destroy();
    bool destroyRequested() const { return destroyRequested_; }
    // Moves a top-level object to the persistent root: it survives scene loads.
    void persistAcrossLoads();
    bool persistent() const;

    // Visits this object and every descendant, parents before children.
    template <class F>
    void visit(F&& f) {
        f(*this);
        for (size_t i = 0; i < children_.size(); ++i) children_[i]->visit(f);
    }

private:
    friend class Engine;
    friend class Scene;
    struct WorldPlacement {
        glm::mat4 matrix{1.0f};
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
    };
    const WorldPlacement& world() const {
        if (worldStale_) updateWorld();
        return world_;
    }
    void updateWorld() const;
    // Marks this object's world placement and its descendants' out of date. A stale object's
    // descendants are all stale, so the walk stops at the first one already marked.
    void placementChanged();
    void attach(std::unique_ptr<Component> c);
    void refreshActive(bool parentActive);
    std::unique_ptr<SceneObject> takeChild(SceneObject& child);
    SceneObject* root();

    Engine* engine_;
    LifeToken life_ = makeLifeToken();
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // true once placed under a shown root
    bool destroyRequested_ = false;
    bool isRoot_ = false;             // the hidden root of a scene or of the persistent objects
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable WorldPlacement world_;
    mutable bool worldStale_ = true;
};

}  // namespace engine
