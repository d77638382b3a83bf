// Scene object hierarchy, shown/hidden propagation and placement math.
#include "engine/scene_object.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace engine {

// Keeps the tree of objects, where each parent owns its children, and works out which are shown
// and where they stand. Showing flows down through refreshActive(), which also wakes components
// and turns them on or off. Placement is stored relative to the parent; placementChanged() marks
// cached world values stale down the tree, and updateWorld() rebuilds them when they are wanted.
// Moves between parents go through takeChild(), after which the caller must set the new parent and
// hand over ownership.
SceneObject::SceneObject(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

SceneObject::~SceneObject() {
    // Children first, then our components, so a component's destructor still sees its object.
    children_.clear();
    components_.clear();
}

// The hidden root is reported as no parent, so top-level objects count as unparented. Code that
// changes ownership uses parent_ instead.
SceneObject* SceneObject::parent() const { return parent_ && !parent_->isRoot_ ? parent_ : nullptr; }

SceneObject* SceneObject::root() {
    SceneObject* o = this;
    while (!o->isRoot_ && o->parent_) o = o->parent_;
    return o;
}

SceneObject& SceneObject::createChild(std::string name) {
    auto child = std::make_unique<SceneObject>(*engine_, std::move(name));
    SceneObject& ref = *child;
    child->parent_ = this;
    children_.push_back(std::move(child));
    // Brings the new object in line with this one's shown state; it has no components to wake yet.
    ref.refreshActive(activeInHierarchy_);
    return ref;
}

// For "body/wheel" it finds the child "body", cuts off five characters and looks for "wheel" under
// it. The first child with a matching name is taken at each level, with no turning back to a later
// one of the same name.
SceneObject* SceneObject::findChild(std::string_view path) const {
    const SceneObject* at = this;
    while (at) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (auto& c : at->children_)
            if (c->name_ == name) {
                next = c.get();
                break;
            }
        if (!next || slash == std::string_view::npos) return const_cast<SceneObject*>(next);
        at = next;
        path.remove_prefix(slash + 1);
    }
    return nullptr;
}

size_t SceneObject::siblingIndex() const {
    if (!parent_) return 0;
    auto& sibs = parent_->children_;
    for (size_t i = 0; i < sibs.size(); ++i)
        if (sibs[i].get() == this) return i;
    return 0;
}

// Gives up ownership: dropping the result destroys the object. Null means it was not a direct
// child. The shown state is left as it was.
std::unique_ptr<SceneObject> SceneObject::takeChild(SceneObject& child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == &child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<SceneObject> out = std::move(*it);
    children_.erase(it);
    out->parent_ = nullptr;
    out->placementChanged();
    return out;
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorldPlacement) {
    // No new parent means the top level of the tree it is in now.
    SceneObject* target = newParent ? newParent : root();
    if (target == parent_ || target == this) return;
    // A loop of parents would cut the branch off from its root and leave it owning itself.
    for (SceneObject* p = target; p; p = p->parent_)
        if (p == this) {
            debugLog("setParent: " + name_ + " cannot become a child of its own descendant");
            return;
        }
    // Must be read before the object is detached, since the old parent is part of it.
    const glm::mat4 world = worldMatrix();
    std::unique_ptr<SceneObject> self = parent_->takeChild(*this);
    parent_ = target;
    target->children_.push_back(std::move(self));
    if (keepWorldPlacement) {
        const glm::mat4 parentWorld = target->isRoot_ ? glm::mat4(1.0f) : target->worldMatrix();
        glm::vec3 scale, translation, skew;
        glm::vec4 perspective;
        glm::quat orientation;
        // Solves parentWorld * local = world. With the parent at x = 10 and the object at x = 12,
        // local x becomes 2. Skew and perspective are dropped, as a placement has no fields for
        // them.
        glm::decompose(glm::inverse(parentWorld) * world, scale, orientation, translation, skew, perspective);
        localPosition_ = translation;
        localRotation_ = glm::normalize(orientation);
        localScale_ = scale;
    }
    placementChanged();
    refreshActive(target->activeInHierarchy_);
}

void SceneObject::setActive(bool shown) {
    if (activeSelf_ == shown) return;
    activeSelf_ = shown;
    // Under a hidden parent this changes nothing yet; the flag takes effect when the parent is
    // shown.
    if (parent_) refreshActive(parent_->activeInHierarchy_);
}

void SceneObject::refreshActive(bool parentActive) {
    const bool now = isRoot_ || (parentActive && activeSelf_);
    // Children depend on this object's state alone, so if it did not change the whole branch can
    // be skipped.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (!engine_->building()) {
        // Counted by index, with the size read each round, because awake() or setOn() may attach
        // components and reallocate the vector.
        for (size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            if (now) {
                if (!activeInHierarchy_) break;  // an earlier component hid us again
                if (!c.awoken_) {
                    // Set before the call, so that a nested refresh from inside awake() does not
                    // wake it twice.
                    c.awoken_ = true;
                    c.awake();
                }
                // Tested again because awake() may have disabled the component, turned it on or
                // hidden the object.
                if (c.enabled_ && !c.on_ && activeInHierarchy_) c.setOn(true);
            } else {
                if (c.on_) c.setOn(false);
                engine_->scheduler().stopAllOf(&c);
            }
        }
    }
    // Passes the field rather than `now`, since a component may have changed it during the loop.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive(activeInHierarchy_);
}

// The component gets its object and its place in the list before awake() runs, so awake() can use
// both. On a hidden object waking is left to refreshActive().
void SceneObject::attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    ref.object_ = this;
    components_.push_back(std::move(c));
    if (!engine_->building() && activeInHierarchy_) {
        ref.awoken_ = true;
        ref.awake();
        if (ref.enabled_ && !ref.on_ && activeInHierarchy_) ref.setOn(true);
    }
}

void SceneObject::destroy() { engine_->requestDestroy(*this); }

void SceneObject::persistAcrossLoads() {
    if (persistent()) return;
    if (parent()) detachToTop();
    SceneObject& target = engine_->persistentRoot();
    // The whole branch moves along, as children belong to their object. No refreshActive() is
    // needed between two roots, which both count as shown.
    std::unique_ptr<SceneObject> self = parent_->takeChild(*this);
    parent_ = &target;
    target.children_.push_back(std::move(self));
}

bool SceneObject::persistent() const {
    const SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o == &engine_->persistentRoot();
}

void SceneObject::setLocalEulerDegrees(const glm::vec3& degrees) {
    // Applied Z, then X, then Y (yaw last), the usual order for a vehicle or a camera.
    const glm::vec3 r = glm::radians(degrees);
    localRotation_ = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                     glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    placementChanged();
}

// Scale acts first, then rotation, then translation. With scale 2, a yaw of 90 degrees and
// position (5, 0, 0), the point (1, 0, 0) ends at (5, 0, -2).
glm::mat4 SceneObject::localMatrix() const {
    return glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
           glm::scale(glm::mat4(1.0f), localScale_);
}

void SceneObject::updateWorld() const {
    // The same arithmetic, in the same order, as walking up the parents on every read, so a run
    // comes out bit for bit as it did before the cache.
    if (const SceneObject* p = parent()) {
        // Refreshes stale ancestors first, so an up-to-date object has up-to-date parents.
        // placementChanged() relies on this.
        const WorldPlacement& up = p->world();
        world_.matrix = up.matrix * localMatrix();
        world_.position = glm::vec3(up.matrix * glm::vec4(localPosition_, 1.0f));
        world_.rotation = up.rotation * localRotation_;
        world_.scale = up.scale * localScale_;
    } else {
        world_.matrix = localMatrix();
        world_.position = localPosition_;
        world_.rotation = localRotation_;
        world_.scale = localScale_;
    }
    worldStale_ = false;
}

void SceneObject::placementChanged() {
    // A stale object has no up-to-date descendants, so the walk can end here. Repeated moves
    // between reads then cost almost nothing.
    if (worldStale_) return;
    worldStale_ = true;
    for (auto& c : children_) c->placementChanged();
}

void SceneObject::setPosition(const glm::vec3& world) {
    const SceneObject* p = parent();
    // Under a parent in its first placement (a folder of cars) the inverse would change nothing:
    // skip it, for movers that place hundreds of objects a frame.
    const bool placed = p && p->world().matrix != glm::mat4(1.0f);
    // With a parent at x = 10 scaled by 2, world x = 14 is stored as local x = 2.
    localPosition_ = placed ? glm::vec3(glm::inverse(p->world().matrix) * glm::vec4(world, 1.0f)) : world;
    placementChanged();
}

void SceneObject::setRotation(const glm::quat& world) {
    const SceneObject* p = parent();
    // Takes the parent's turn off the left: under a yaw of 90 degrees, a world yaw of 120 is
    // stored as 30. Normalizing stops rounding errors from building up.
    localRotation_ = p ? glm::normalize(glm::inverse(p->rotation()) * world) : world;
    placementChanged();
}

glm::vec3 SceneObject::transformPoint(const glm::vec3& local) const {
    return glm::vec3(worldMatrix() * glm::vec4(local, 1.0f));
}

// Needs a world matrix that can be inverted; a scale of zero on one axis has no inverse.
glm::vec3 SceneObject::inverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(worldMatrix()) * glm::vec4(world, 1.0f));
}

}  // namespace engine
