// The physics world's bookkeeping: which colliders make up which body, keeping the simulation and
// the scene placements in step, and turning overlaps into enter / stay / exit reports.
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "backends/bullet/bullet_world.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene_object.h"

namespace engine {
namespace {
// Registration calls mostly mark work as pending, and flush() turns it into backend objects before
// a step or a ray cast. A static collider or a trigger gets a backend object of its own, while the
// solid colliders under a body become boxes of that body's single object. Each step then writes
// scene placements to the backend, advances it, copies dynamic bodies back to the scene and
// compares the trigger overlaps with contacts_ to decide the reports. Collider serials give boxes,
// triggers and contact keys a stable order.
enum Kind { kEnter, kStay, kExit };

// Static and trigger backend objects belong to a collider; dynamic and kinematic ones to a body.
Collider* colliderOf(const bullet::World& w, const bullet::Object* o, int box) {
    // The owner comes back untyped, so the kind of object has to be settled before the cast.
    if (w.isTrigger(o) || w.motion(o) == bullet::Motion::Static) return static_cast<Collider*>(w.owner(o));
    auto* body = static_cast<RigidBody*>(w.owner(o));
    const auto& solids = body->solidColliders();
    return box >= 0 && static_cast<size_t>(box) < solids.size() ? solids[static_cast<size_t>(box)] : nullptr;
}

// The backend places a body at its centre of mass, not at the object's origin. An unrotated object
// at (0, 1, 0) with its centre at (0, -0.5, 0) gives a pose at (0, 0.5, 0); writeBack() does the
// reverse.
bullet::Pose bodyPose(const RigidBody& b) {
    const SceneObject& o = b.object();
    const glm::quat r = o.rotation();
    return {o.position() + r * b.centreOfMass(), r};
}
}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(&engine), backend_(std::make_unique<bullet::World>()) {}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world (a world owned by a test, say) must not call back into it.
    for (Collider* c : colliders_) {
        c->world_ = nullptr;
        c->body_ = nullptr;
        c->own_ = nullptr;
    }
    for (RigidBody* b : bodies_) {
        b->world_ = nullptr;
        b->object_ = nullptr;
        b->solids_.clear();
    }
}

PhysicsWorld& PhysicsWorld::of(Engine& engine) {
    if (auto* w = engine.findSystem<PhysicsWorld>()) return *w;
    return static_cast<PhysicsWorld&>(engine.adoptSystem(std::make_unique<PhysicsWorld>(engine)));
}

void PhysicsWorld::setGravity(const glm::vec3& g) { backend_->setGravity(g); }
glm::vec3 PhysicsWorld::gravity() const { return backend_->gravity(); }

void PhysicsWorld::addListener(PhysicsStepListener* l) {
    // A listener added twice is kept once, so it gets one call per phase of the step.
    if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) listeners_.push_back(l);
}
void PhysicsWorld::removeListener(PhysicsStepListener* l) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), l), listeners_.end());
}

// --- registration -------------------------------------------------------------------------------

void PhysicsWorld::addCollider(Collider& c) {
    if (c.world_ == this) return;
    c.world_ = this;
    // A serial is given once and survives removal, so a collider that comes back keeps its place
    // in the ordering.
    if (c.serial_ == 0) c.serial_ = nextSerial_++;
    c.pending_ = true;
    colliders_.push_back(&c);
    pending_ = true;
}

void PhysicsWorld::removeCollider(Collider& c) {
    if (c.world_ != this) return;
    detach(c);
    c.pending_ = false;
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
    c.world_ = nullptr;
    // Exit handlers run from here, so this comes last: the collider is already off the list and
    // has no world, and a flush() or a second removal started by a handler leaves it alone.
    endContactsOf(c);
}

void PhysicsWorld::colliderChanged(Collider& c) {
    if (c.world_ != this) return;
    // Only the placement is dropped. contacts_ stays as it is, so a pair that still overlaps at
    // the next step gets neither an exit nor a new enter.
    detach(c);
    c.pending_ = true;
    pending_ = true;
}

void PhysicsWorld::addBody(RigidBody& b) {
    if (b.world_ == this) return;
    b.world_ = this;
    b.shapeDirty_ = true;
    b.placementWritten_ = false;
    bodies_.push_back(&b);
    // Colliders that are already placed, on this object or below it, may now belong to this body,
    // so flush() has to check every owner again.
    pending_ = rehome_ = true;
}

void PhysicsWorld::removeBody(RigidBody& b) {
    if (b.world_ != this) return;
    // Its colliders stay and become static ones (or join a body further up).
    std::vector<Collider*> members = b.solids_;
    for (Collider* c : colliders_)
        if (c->body_ == &b && c->isTrigger()) members.push_back(c);
    // The loop runs over a separate list because detach() erases from b.solids_. Riding triggers
    // are taken off here too, before the body object they were created against is removed.
    for (Collider* c : members) {
        detach(*c);
        c->pending_ = true;
    }
    if (b.object_) backend_->remove(b.object_);
    b.object_ = nullptr;
    b.solids_.clear();
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &b), bodies_.end());
    // owningBody() skips a body whose world_ is not this one, so the next flush() passes over it
    // even while the component still sits on its object.
    b.world_ = nullptr;
    pending_ = rehome_ = true;
}

void PhysicsWorld::bodyChanged(RigidBody& b) {
    if (b.world_ != this) return;
    // A placed body takes the change at once; for one not yet placed, rebuildBody() reads the new
    // values when it creates the object.
    if (b.object_) applyBodyMode(b);
    else pending_ = true;
}

RigidBody* PhysicsWorld::owningBody(Collider& c) const {
    // The search starts at the collider's own object and climbs, so the nearest registered body
    // wins: with bodies on both a parent and its child, a collider on the child belongs to the
    // child's.
    for (const SceneObject* o = &c.object(); o; o = o->parent())
        for (auto& comp : o->components())
            if (auto* b = dynamic_cast<RigidBody*>(comp.get()); b && b->world_ == this) return b;
    return nullptr;
}

void PhysicsWorld::detach(Collider& c) {
    // What to undo is read from own_ and solids_, not from isTrigger(), so a collider whose
    // trigger setting has just changed is still removed from its former role.
    if (c.own_) {
        backend_->remove(c.own_);
        c.own_ = nullptr;
        triggers_.erase(std::remove(triggers_.begin(), triggers_.end(), &c), triggers_.end());
    }
    if (RigidBody* b = c.body_) {
        auto& s = b->solids_;
        // Only a solid member alters the body's shape; a riding trigger leaves without causing a
        // rebuild.
        if (std::find(s.begin(), s.end(), &c) != s.end()) {
            s.erase(std::remove(s.begin(), s.end(), &c), s.end());
            b->shapeDirty_ = true;
            pending_ = true;
        }
    }
    c.body_ = nullptr;
    c.boxIndex_ = -1;
}

void PhysicsWorld::attach(Collider& c) {
    c.pending_ = false;
    RigidBody* b = owningBody(c);
    c.body_ = b;
    const Collider::WorldBox box = c.worldBox();
    if (b) {
        const bullet::Pose bp = bodyPose(*b);
        const glm::quat inv = glm::inverse(bp.rotation);
        // The box is stored relative to the body's centre-of-mass pose. With an unrotated pose at
        // (0, 0.5, 0), a box centred at (2, 1, 0) is kept as (2, 0.5, 0).
        c.localCentre_ = inv * (box.centre - bp.position);
        c.localRotation_ = glm::normalize(inv * box.rotation);
        if (!c.isTrigger()) {
            b->solids_.push_back(&c);
            b->shapeDirty_ = true;
            return;
        }
        // A body's trigger is a volume of its own that rides on the body; placed once the body exists.
        return;
    }
    const bullet::Pose pose{box.centre, box.rotation};
    if (c.isTrigger()) {
        c.own_ = backend_->addTrigger(bullet::Box{box.halfExtents, {}}, pose, nullptr, &c);
        triggers_.push_back(&c);
    } else {
        c.own_ = backend_->addBody(bullet::Motion::Static, 0.0f, {bullet::Box{box.halfExtents, {}}}, pose, &c);
    }
}

void PhysicsWorld::rebuildBody(RigidBody& b) {
    // Expects attach() to have run for the pending colliders, as it fills solids_ and the local
    // offsets used here.
    b.shapeDirty_ = false;
    // Keep the backend's box order the order colliders came on, so runs are reproducible.
    std::sort(b.solids_.begin(), b.solids_.end(), [](Collider* x, Collider* y) { return x->serial_ < y->serial_; });
    std::vector<bullet::Box> boxes;
    boxes.reserve(b.solids_.size());
    for (size_t i = 0; i < b.solids_.size(); ++i) {
        Collider* c = b.solids_[i];
        c->boxIndex_ = static_cast<int>(i);
        boxes.push_back({c->worldBox().halfExtents, {c->localCentre_, c->localRotation_}});
    }
    if (boxes.empty()) {
        // A body with no solid volume still needs a presence for its triggers and its motion.
        boxes.push_back({glm::vec3(0.05f), {}});
    }
    const bullet::Motion motion = b.dynamicNow() ? bullet::Motion::Dynamic : bullet::Motion::Kinematic;
    if (!b.object_) {
        b.object_ = backend_->addBody(motion, b.mass_, boxes, bodyPose(b), &b);
        backend_->setDamping(b.object_, b.linearDamping_, b.angularDamping_);
        b.placementWritten_ = false;
    } else {
        // An existing object gets new boxes and mass only; its motion and damping are changed
        // through applyBodyMode().
        backend_->setBoxes(b.object_, boxes, b.mass_);
    }
}

// Needs an existing b.object_, which bodyChanged() checks. Clearing placementWritten_ makes the
// next syncKinematics() place a body that has become dynamic from its scene object, whatever was
// last written.
void PhysicsWorld::applyBodyMode(RigidBody& b) {
    const bullet::Motion motion = b.dynamicNow() ? bullet::Motion::Dynamic : bullet::Motion::Kinematic;
    if (motion == bullet::Motion::Kinematic) backend_->setPose(b.object_, bodyPose(b));
    backend_->setMotion(b.object_, motion, b.mass_);
    backend_->setDamping(b.object_, b.linearDamping_, b.angularDamping_);
    b.placementWritten_ = false;
}

// The order matters: owners are settled first, then attach() fills the bodies' solid lists, then
// bodies are built from those lists, and riding triggers come last.
void PhysicsWorld::flush() {
    if (!pending_) return;
    pending_ = false;
    if (rehome_) {
        rehome_ = false;
        for (Collider* c : colliders_)
            if (!c->pending_ && owningBody(*c) != c->body_) {
                detach(*c);
                c->pending_ = true;
            }
    }
    for (size_t i = 0; i < colliders_.size(); ++i)
        if (colliders_[i]->pending_) attach(*colliders_[i]);
    for (RigidBody* b : bodies_)
        if (b->shapeDirty_ || !b->object_) rebuildBody(*b);
    // Triggers riding on bodies need their body to exist first.
    for (Collider* c : colliders_)
        if (c->isTrigger() && c->body_ && !c->own_ && c->body_->object_) {
            // The pose is the backend's own, so the trigger starts where the body is simulated,
            // even if the scene object has been moved since.
            const bullet::Pose bp = backend_->pose(c->body_->object_);
            c->own_ = backend_->addTrigger(bullet::Box{c->worldBox().halfExtents, {}},
                                           {bp.position + bp.rotation * c->localCentre_, bp.rotation * c->localRotation_},
                                           c->body_->object_, c);
            triggers_.push_back(c);
        }
    // A trigger that was placed again has been appended at the end; sorting puts it back in serial
    // order.
    std::sort(triggers_.begin(), triggers_.end(), [](Collider* x, Collider* y) { return x->serial_ < y->serial_; });
}

// --- the step ------------------------------------------------------------------------------------

void PhysicsWorld::syncKinematics() {
    for (RigidBody* b : bodies_) {
        if (!b->object_) continue;
        if (!b->dynamicNow()) {
            backend_->setPose(b->object_, bodyPose(*b));
            continue;
        }
        // A script that moved a dynamic body's object (a reset, a spawn) teleports the body.
        const SceneObject& o = b->object();
        // Exact comparison works because the last values were read back from the object itself, so
        // an object nobody touched compares equal. A dynamic body resting at height 1 that a
        // script lifts to 5 differs and is moved there.
        if (!b->placementWritten_ || o.position() != b->lastPosition_ || o.rotation() != b->lastRotation_) {
            backend_->setPose(b->object_, bodyPose(*b));
            b->placementWritten_ = true;
            b->lastPosition_ = o.position();
            b->lastRotation_ = o.rotation();
        }
    }
}

void PhysicsWorld::writeBack() {
    for (RigidBody* b : bodies_) {
        if (!b->object_ || !b->dynamicNow()) continue;
        const bullet::Pose p = backend_->pose(b->object_);
        SceneObject& o = b->object();
        o.setRotation(p.rotation);
        // Undoes the offset from bodyPose(): a pose at (0, 0.5, 0) with the centre at (0, -0.5, 0)
        // puts the object back at (0, 1, 0).
        o.setPosition(p.position - p.rotation * b->centreOfMass());
        b->lastPosition_ = o.position();
        b->lastRotation_ = o.rotation();
        b->placementWritten_ = true;
    }
}

// Runs after the backend step so that the overlap test sees these triggers at their bodies' new
// poses. Triggers without a body stay where attach() put them.
void PhysicsWorld::moveRidingTriggers() {
    for (Collider* c : triggers_) {
        if (!c->body_ || !c->body_->object_) continue;
        const bullet::Pose bp = backend_->pose(c->body_->object_);
        backend_->setPose(c->own_, {bp.position + bp.rotation * c->localCentre_, bp.rotation * c->localRotation_});
    }
}

void PhysicsWorld::physicsStep(float dt) {
    flush();
    syncKinematics();
    // Indexing with a fresh size check lets a listener add another during the call, which would
    // invalidate iterators.
    for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->beforePhysicsStep(dt);
    backend_->step(dt);
    writeBack();
    moveRidingTriggers();
    for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->afterPhysicsStep(dt);
    collectContacts();
}

void PhysicsWorld::collectContacts() {
    current_.clear();
    std::vector<bullet::Overlap> overlaps;
    for (Collider* t : triggers_) {
        overlaps.clear();
        backend_->overlaps(t->own_, overlaps);
        for (const bullet::Overlap& ov : overlaps) {
            Collider* other = colliderOf(*backend_, ov.object, ov.box);
            if (!other || other == t) continue;
            // Two fixed things never report; neither do two volumes of one body.
            if (!t->body_ && !other->body_) continue;
            if (t->body_ && t->body_ == other->body_) continue;
            // The lower serial goes first, so two overlapping triggers, each finding the other,
            // produce one key: serials 7 and 3 give (3, 7) both times, and the sort and unique
            // below keep one.
            Collider* a = t->serial_ < other->serial_ ? t : other;
            Collider* b = a == t ? other : t;
            current_.push_back({{a->serial_, b->serial_}, {Handle<Collider>(a), Handle<Collider>(b)}});
        }
    }
    std::sort(current_.begin(), current_.end(), [](auto& x, auto& y) { return x.first < y.first; });
    current_.erase(std::unique(current_.begin(), current_.end(), [](auto& x, auto& y) { return x.first == y.first; }),
                   current_.end());

    // Work out every report first, then deliver them: a handler may hide objects, which ends their
    // contacts (and reports those exits) on the spot.
    struct Event {
        int kind;
        ContactKey key;
        Contact pair;
    };
    std::vector<Event> events;
    for (auto it = contacts_.begin(); it != contacts_.end();) {
        // The comparison looks at the key alone, so the empty Contact is just filler. It relies on
        // current_ being sorted by key.
        if (!std::binary_search(current_.begin(), current_.end(), std::make_pair(it->first, Contact{}),
                                [](auto& x, auto& y) { return x.first < y.first; })) {
            events.push_back({kExit, it->first, it->second});
            it = contacts_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& [key, pair] : current_) {
        // emplace() succeeds only for a pair not yet in contacts_, which makes it an enter; the
        // stay follows in the same step.
        if (contacts_.emplace(key, pair).second) events.push_back({kEnter, key, pair});
        events.push_back({kStay, key, pair});
    }
    for (Event& e : events) {
        Collider* a = e.pair.a.get();
        Collider* b = e.pair.b.get();
        if (!a || !b) continue;
        // An earlier handler may have ended this contact through endContactsOf(), which already
        // sent the exit, so no stay may follow. Exits skip the test because their keys were erased
        // above.
        if (e.kind != kExit && contacts_.find(e.key) == contacts_.end()) continue;  // ended meanwhile
        dispatchPair(e.kind, *a, *b);
    }
}

void PhysicsWorld::endContactsOf(Collider& c) {
    std::vector<Contact> ended;
    for (auto it = contacts_.begin(); it != contacts_.end();) {
        if (it->first.first == c.serial_ || it->first.second == c.serial_) {
            // Pairs are gathered and erased before any handler runs, since a handler that disables
            // another collider comes back into this function and changes the map.
            ended.push_back(it->second);
            it = contacts_.erase(it);
        } else {
            ++it;
        }
    }
    for (Contact& p : ended)
        if (Collider* a = p.a.get())
            if (Collider* b = p.b.get()) dispatchPair(kExit, *a, *b);
}

void PhysicsWorld::dispatchPair(int kind, Collider& a, Collider& b) {
    // Handlers on the first side may destroy either collider, so both are checked again before the
    // second side is told.
    Handle<Collider> ha(&a), hb(&b);
    report(kind, a, b);
    if (ha && hb) report(kind, b, a);
}

void PhysicsWorld::report(int kind, Collider& self, Collider& other) {
    SceneObject* targets[2] = {&self.bodyObject(), nullptr};
    // A trigger on a child of its body's object reports to both objects; a solid collider reports
    // to the body's object alone. The comparison avoids telling one object twice.
    if (self.isTrigger() && &self.object() != targets[0]) targets[1] = &self.object();
    Handle<Collider> otherHandle(&other);
    for (SceneObject* target : targets) {
        if (!target) continue;
        // By index: a handler may add components to the object.
        for (size_t i = 0; i < target->components().size(); ++i) {
            Component* comp = target->components()[i].get();
            if (!comp->isActiveAndEnabled()) continue;
            Collider* o = otherHandle.get();
            if (!o) return;
            if (kind == kEnter) comp->onTriggerEnter(*o);
            else if (kind == kStay) comp->onTriggerStay(*o);
            else comp->onTriggerExit(*o);
        }
    }
}

// --- queries -------------------------------------------------------------------------------------

std::optional<RaycastHit> PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float reach,
                                                bool hitTriggers, const RigidBody* ignore) {
    const float len = glm::length(direction);
    // Written as negated comparisons so that NaN is turned away along with zero and negative
    // values.
    if (!(reach > 0.0f) || !(len > 0.0f) || !std::isfinite(reach) || !std::isfinite(len)) return std::nullopt;
    flush();
    const glm::vec3 dir = direction / len;
    struct Ctx {
        const bullet::World* w;
        bool hitTriggers;
        const RigidBody* ignore;
    } ctx{backend_.get(), hitTriggers, ignore};
    auto filter = [](const bullet::Object* o, int box, void* p) {
        auto* cx = static_cast<Ctx*>(p);
        if (!cx->hitTriggers && cx->w->isTrigger(o)) return false;
        const Collider* c = colliderOf(*cx->w, o, box);
        return c && !c->ignoresRaycast() && (!cx->ignore || c->attachedRigidBody() != cx->ignore);
    };
    auto hit = backend_->rayCast(origin, origin + dir * reach, filter, &ctx);
    if (!hit) return std::nullopt;
    RaycastHit r;
    r.collider = colliderOf(*backend_, hit->object, hit->box);
    if (!r.collider) return std::nullopt;
    r.object = &r.collider->object();
    r.rigidBody = r.collider->attachedRigidBody();
    r.body = &r.collider->bodyObject();
    r.point = hit->point;
    r.normal = hit->normal;
    // The ray was built from a unit direction, so the fraction scales with reach alone: direction
    // (0, 0, 5), reach 10 and fraction 0.25 give a distance of 2.5.
    r.distance = hit->fraction * reach;
    return r;
}

}  // namespace engine
