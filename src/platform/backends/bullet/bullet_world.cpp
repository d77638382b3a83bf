// Bullet 3 behind engine::bullet::World: one discrete dynamics world stepped once per fixed tick,
// ghost objects for trigger volumes (overlaps decided by an exact box test), raycast vehicles.
#include "backends/bullet/bullet_world.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>

namespace engine::bullet {
namespace {

// Collision groups. Static things never pair with static things, kinematic bodies (scripted
// traffic) only with what can react to them or report them, fixed triggers only with what can
// move into them: never with each other, or with a kinematic body's fellows.
constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;
constexpr int kFixedTriggerGroup = btBroadphaseProxy::SensorTrigger;
constexpr int kRidingTriggerGroup = btBroadphaseProxy::CharacterFilter;  // triggers that follow a body
constexpr int kAnyTrigger = kFixedTriggerGroup | kRidingTriggerGroup;

// Bullet pairs two objects when each one's group is in the other's mask, so a pairing has to be
// written in both masks. Static against riding trigger, for example, stands in kStaticMask and in
// kRidingTriggerMask; dropping it from either one ends those overlaps.
constexpr int kDynamicMask = kDynamicGroup | kStaticGroup | kKinematicGroup | kAnyTrigger;
constexpr int kStaticMask = kDynamicGroup | kRidingTriggerGroup;
constexpr int kKinematicMask = kDynamicGroup | kAnyTrigger;
constexpr int kFixedTriggerMask = kDynamicGroup | kKinematicGroup | kRidingTriggerGroup;
constexpr int kRidingTriggerMask = kDynamicGroup | kStaticGroup | kKinematicGroup | kAnyTrigger;

btVector3 bt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 gl(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// Bullet's quaternion constructor takes x, y, z, w while glm's takes w first, so the two
// conversions list the parts in different orders on purpose.
btQuaternion bt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::quat gl(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
btTransform bt(const Pose& p) { return btTransform(bt(p.rotation), bt(p.position)); }
Pose gl(const btTransform& t) { return {gl(t.getOrigin()), gl(t.getRotation())}; }

bool isGhost(const btCollisionObject* o) { return o->getInternalType() == btCollisionObject::CO_GHOST_OBJECT; }

// Trigger volumes only report overlaps, which we decide ourselves: their pairs need no narrow phase.
class Dispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    // Refusing the pair costs a trigger nothing: its list of overlapping objects is filled by the
    // broad phase through the ghost pair callback, not by contacts.
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (isGhost(a) || isGhost(b)) return false;
        return btCollisionDispatcher::needsCollision(a, b);
    }
};

// Wheels stand on solid bodies only: not on trigger volumes, not on their own chassis.
struct WheelRaycaster : btVehicleRaycaster {
    btDynamicsWorld* world = nullptr;
    const btCollisionObject* chassis = nullptr;

    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        const btCollisionObject* self;
        Callback(const btVector3& a, const btVector3& b, const btCollisionObject* s)
            : ClosestRayResultCallback(a, b), self(s) {}
        // The base test treats the ray as a member of Bullet's default group, which is
        // kDynamicGroup here. The masks of solid bodies must therefore keep that group, or wheels
        // would find no ground under them.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (o == self || isGhost(o) || !o->hasContactResponse()) return false;
            return ClosestRayResultCallback::needsCollision(proxy);
        }
    };

    // A null result tells btRaycastVehicle that the wheel hangs in the air. The ray goes through
    // Bullet's own broad phase and not through the ray grids below, so it does not depend on their
    // dirty flags.
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        Callback cb(from, to, chassis);
        world->rayTest(from, to, cb);
        if (!cb.hasHit()) return nullptr;
        const btRigidBody* body = btRigidBody::upcast(cb.m_collisionObject);
        if (!body) return nullptr;
        result.m_hitPointInWorld = cb.m_hitPointWorld;
        result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
        result.m_distFraction = cb.m_closestHitFraction;
        return const_cast<btRigidBody*>(body);
    }
};

}  // namespace

// One body or one trigger volume. The collision object points at the shape and the motion state
// without owning them; it is declared last so that it is destroyed first.
struct Object {
    void* owner = nullptr;
    Motion motion = Motion::Static;
    bool trigger = false;
    float mass = 0.0f;
    // Largest single contact impulse of the last step, reset and filled again by step().
    float impact = 0.0f;
    // The body a trigger rides on, not owned. It makes the trigger count as moving and keeps that
    // body out of the trigger's overlaps.
    Object* follows = nullptr;
    // Ray hits and overlaps report an index into this list, so its order is the caller's order.
    std::vector<Box> boxes;
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btDefaultMotionState> motionState;
    std::unique_ptr<btCollisionObject> co;
    // A trigger's collision object is a ghost and not a rigid body, so callers must rule triggers
    // out before using the result.
    btRigidBody* body() const { return trigger ? nullptr : static_cast<btRigidBody*>(co.get()); }
};

// A raycast vehicle and what it needs to live. It holds the address of `raycaster`, so a Vehicle
// stays in its own heap allocation and `rv`, declared later, is destroyed first.
struct Vehicle {
    Object* chassis = nullptr;
    WheelRaycaster raycaster;
    std::unique_ptr<btRaycastVehicle> rv;
    // Brake force per wheel as the caller gave it; step() turns it into an impulse once the length
    // of the step is known.
    std::vector<float> brakeForce;
};

// The world keeps pointers to the dispatcher, broad phase, solver and configuration, so they are
// declared before it and outlive it.
struct World::Impl {
    btDefaultCollisionConfiguration config;
    Dispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btGhostPairCallback ghostCallback;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    // Held by pointer so that the Object* handles given to callers, and stored as Bullet user
    // pointers, stay valid when the vector grows.
    std::vector<std::unique_ptr<Object>> objects;
    std::vector<std::unique_ptr<Vehicle>> vehicles;
    float lastDt = 1.0f / 50.0f;

    // Ray casts are answered here, not by Bullet's rayTest: every volume is a box, so a grid of the
    // fixed ones plus a list of the moving ones and an exact slab test per box is several times
    // cheaper than the broad phase walk and convex cast Bullet does for each ray.
    struct RayBox {
        Object* object;
        int box;
        glm::vec3 centre, half, lo, hi;
        glm::mat3 axes;  // the box's own axes in the world
    };
    // A grid of boxes over the ground plane; boxes that span many cells are tested by every ray.
    // The fixed things (buildings, a town's volumes) sit in large cells; the moving ones (cars, a
    // crowd of them nose to tail) in cells about a car long, so a ray meets only the few near it.
    struct Grid {
        float cell;
        explicit Grid(float cellSize) : cell(cellSize) {}
        std::vector<RayBox> boxes, big;
        // Indexes into `boxes`, row by row: the cell at x, z is entry z * w + x.
        std::vector<std::vector<int>> cells;
        std::vector<int> filled;  // the cells that hold boxes, emptied before the next build
        // The stamp of the last ray that tested each box, so a box listed in several cells is
        // tested once per ray without clearing anything between rays.
        std::vector<std::uint32_t> visited;
        // The grid's corner on the ground plane; its y component holds a world z.
        glm::vec2 min{0.0f};
        int w = 0, h = 0;
        // With cells of 10 and min.x at -25, x = 7 gives floor(32 / 10) = cell 3. The clamp keeps
        // rounding at the border from giving an index outside the grid.
        int cellX(float x) const { return std::clamp(static_cast<int>(std::floor((x - min.x) / cell)), 0, w - 1); }
        int cellZ(float z) const { return std::clamp(static_cast<int>(std::floor((z - min.y) / cell)), 0, h - 1); }
        void build(const std::vector<RayBox>& all) {
            boxes.clear();
            big.clear();
            glm::vec2 lo(1e30f), hi(-1e30f);
            for (const RayBox& b : all) {
                lo = glm::min(lo, glm::vec2(b.lo.x, b.lo.z));
                hi = glm::max(hi, glm::vec2(b.hi.x, b.hi.z));
            }
            min = lo;
            // The extra cell gives the far edge a place of its own: a width of 100 with cells of
            // 10 makes 11 columns. With no boxes both sizes are 0, which visit() checks before it
            // touches a cell.
            w = all.empty() ? 0 : std::clamp(static_cast<int>((hi.x - lo.x) / cell) + 1, 1, 512);
            h = all.empty() ? 0 : std::clamp(static_cast<int>((hi.y - lo.y) / cell) + 1, 1, 512);
            // The moving grid is built again after every step: empty only the cells last filled,
            // not the thousands a town's worth of small cells has.
            for (int c : filled) cells[static_cast<size_t>(c)].clear();
            filled.clear();
            // The width may have changed, so an old index can now mean another place. That is why
            // the cells are emptied first, while the indexes in `filled` still fit the old size.
            cells.resize(static_cast<size_t>(w * h));
            for (const RayBox& b : all) {
                const int x0 = cellX(b.lo.x), x1 = cellX(b.hi.x), z0 = cellZ(b.lo.z), z1 = cellZ(b.hi.z);
                // The ground and the like; a long thin wall stays in its row of cells.
                if ((x1 - x0 + 1) * (z1 - z0 + 1) > 64) {
                    // Above 64 cells the box goes here and into no cell. In cells of 10 that is a
                    // footprint larger than about 80 by 80.
                    big.push_back(b);
                    continue;
                }
                const int index = static_cast<int>(boxes.size());
                boxes.push_back(b);
                for (int z = z0; z <= z1; ++z)
                    for (int x = x0; x <= x1; ++x) {
                        std::vector<int>& c = cells[static_cast<size_t>(z * w + x)];
                        // Noted when the first box goes in, so a cell appears once in `filled`
                        // however many boxes it gets.
                        if (c.empty()) filled.push_back(z * w + x);
                        c.push_back(index);
                    }
            }
            // Box indexes have new meanings after a build, so old stamps are dropped. Stamps start
            // at 1, as rayCast increments before use, so 0 marks a box no ray has tested.
            visited.assign(boxes.size(), 0);
        }
        // Hands `test` every box the ray may meet, cell by cell in the order the ray crosses them,
        // and stops at the first cell that starts beyond `reach` (which `test` shortens on a hit):
        // a box is listed in every cell it covers, so the nearest hit is in a cell already seen.
        template <class F>
        void visit(const glm::vec3& from, const glm::vec3& dir, const float& reach, std::uint32_t stamp, F&& test) {
            // Testing the big boxes first lets a hit on the ground shorten `reach` before the walk
            // through the cells begins.
            for (const RayBox& b : big) test(b);
            if (w == 0) return;
            const float ox = from.x - min.x, oz = from.z - min.y, dx = dir.x, dz = dir.z;
            // The part of the ray over the grid.
            float t0 = 0.0f, t1 = reach;
            // Narrows t0..t1 to the stretch of the ray between 0 and `extent` on one axis. With o
            // = -20, d = 0.5 and extent 100 the ray enters at 40 and leaves at 240. A ray parallel
            // to the axis borders sets no limits: it is inside for its whole length or not at all.
            const auto clip = [&](float o, float d, float extent) {
                if (std::fabs(d) < 1e-12f) return o >= 0.0f && o <= extent;
                float a = -o / d, b = (extent - o) / d;
                if (a > b) std::swap(a, b);
                t0 = std::max(t0, a);
                t1 = std::min(t1, b);
                return t0 <= t1;
            };
            if (!clip(ox, dx, static_cast<float>(w) * cell) || !clip(oz, dz, static_cast<float>(h) * cell)) return;
            // The walk starts where the ray enters the grid, which is its own origin when that
            // already lies inside (t0 = 0).
            int x = cellX(from.x + dx * t0), z = cellZ(from.z + dz * t0);
            const int stepX = dx > 0.0f ? 1 : -1, stepZ = dz > 0.0f ? 1 : -1;
            constexpr float kNever = 1e30f;
            // Ray length between two borders of the same axis: with cells of 10 and dx = 0.5 it is
            // 20. An axis the ray does not move along gets kNever, so its border is not reached.
            const float deltaX = std::fabs(dx) > 1e-12f ? cell / std::fabs(dx) : kNever;
            const float deltaZ = std::fabs(dz) > 1e-12f ? cell / std::fabs(dz) : kNever;
            // Distance from the ray's origin to the first border ahead. For ox = 23, dx = 0.5 in
            // column 2 the border is at 30, giving 14; with dx = -0.5 it is the column's near side
            // at 20, giving 6.
            float nextX = deltaX == kNever ? kNever : (static_cast<float>(x + (dx > 0.0f)) * cell - ox) / dx;
            float nextZ = deltaZ == kNever ? kNever : (static_cast<float>(z + (dz > 0.0f)) * cell - oz) / dz;
            // A hair of slack at each crossing, so rounding at a cell's edge never skips a box.
            constexpr float kSlack = 1e-4f;
            for (;;) {
                for (int index : cells[static_cast<size_t>(z * w + x)]) {
                    if (visited[static_cast<size_t>(index)] == stamp) continue;
                    visited[static_cast<size_t>(index)] = stamp;
                    test(boxes[static_cast<size_t>(index)]);
                }
                // Step over whichever border comes first, and stop when it lies past the nearest
                // hit or leads out of the grid. A vertical ray has kNever on both axes, so it ends
                // here after its one cell.
                if (nextX < nextZ) {
                    if (nextX > reach + kSlack || (x += stepX) < 0 || x >= w) return;
                    nextX += deltaX;
                } else {
                    if (nextZ > reach + kSlack || (z += stepZ) < 0 || z >= h) return;
                    nextZ += deltaZ;
                }
            }
        }
    };
    Grid fixedGrid{10.0f}, movingGrid{6.0f};
    // Kept between builds so that gathering the boxes after each step can reuse its memory.
    std::vector<RayBox> scratch;
    // Changes to the world just set these; the next rayCast rebuilds what is stale. Many changes
    // between two rays thus cost one build, and the fixed grid is left alone while only cars move.
    bool fixedDirty = true, movingDirty = true;
    // rayCast is const but writes this, the visited stamps and the grids, so two rays on one world
    // must not run at the same time.
    std::uint32_t visitStamp = 0;

    // Decides which of the two grids holds an object. A trigger goes by whether it follows a body,
    // since its `motion` is just the default.
    static bool isFixed(const Object& o) { return o.trigger ? o.follows == nullptr : o.motion == Motion::Static; }
    // Uses the collision object's transform. For a kinematic body that is where the last step put
    // it, not the target that setPose has stored since.
    static void boxesOf(const Object& o, std::vector<RayBox>& out) {
        const btTransform& t = o.co->getWorldTransform();
        const glm::vec3 p = gl(t.getOrigin());
        const glm::quat r = gl(t.getRotation());
        for (size_t i = 0; i < o.boxes.size(); ++i) {
            RayBox b;
            b.object = const_cast<Object*>(&o);
            b.box = static_cast<int>(i);
            b.centre = p + r * o.boxes[i].local.position;
            b.axes = glm::mat3_cast(r * o.boxes[i].local.rotation);
            b.half = o.boxes[i].halfExtents;
            const glm::mat3& m = b.axes;
            // Half size of the upright box around the turned one: each axis adds its half extent
            // times its share of the world axis. Half extents 2, 1, 1 turned 45 degrees about Y
            // reach 2 * 0.707 + 1 * 0.707 = 2.12 along x.
            const glm::vec3 ext = glm::abs(m[0]) * b.half.x + glm::abs(m[1]) * b.half.y + glm::abs(m[2]) * b.half.z;
            b.lo = b.centre - ext;
            b.hi = b.centre + ext;
            out.push_back(b);
        }
    }
    // Must run before a ray visits the grids; rayCast calls it first.
    void refreshRayIndex() {
        for (bool fixed : {true, false}) {
            bool& dirty = fixed ? fixedDirty : movingDirty;
            if (!dirty) continue;
            dirty = false;
            scratch.clear();
            for (auto& o : objects)
                if (isFixed(*o) == fixed) boxesOf(*o, scratch);
            (fixed ? fixedGrid : movingGrid).build(scratch);
        }
    }

    Impl() {
        world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver, &config);
        // Without this callback Bullet does not fill the ghosts' lists of overlapping objects, and
        // World::overlaps would find nothing.
        broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostCallback);
        world->setGravity(btVector3(0, -9.81f, 0));
        // Fixed things are placed by hand (updateSingleAabb); only moving ones are refreshed each step.
        world->setForceUpdateAllAabbs(false);
        broadphase.m_prediction = 2;
    }

    // Destroys the old shapes, so a body that is in the world has to be taken out first and given
    // the new shape afterwards, as setBoxes does.
    void buildShape(Object& o) {
        o.shapes.clear();
        o.compound.reset();
        for (const Box& b : o.boxes) o.shapes.push_back(std::make_unique<btBoxShape>(bt(b.halfExtents)));
        // One box at the body's origin is used directly, which spares the compound. Any offset or
        // turn needs the compound to carry it, and an empty box list ends up as an empty compound,
        // so shapeOf still has a shape to return.
        const bool single = o.boxes.size() == 1 && o.boxes[0].local.position == glm::vec3(0.0f) &&
                            o.boxes[0].local.rotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        if (!single) {
            o.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(o.boxes.size()));
            for (size_t i = 0; i < o.boxes.size(); ++i) o.compound->addChildShape(bt(o.boxes[i].local), o.shapes[i].get());
        }
    }
    btCollisionShape* shapeOf(Object& o) {
        if (o.compound) return o.compound.get();
        return o.shapes.empty() ? nullptr : o.shapes[0].get();
    }

    // Expects a body that is out of the world, with its shape and mass set. The flags are set
    // before addRigidBody because Bullet reads them there, to decide whether the body gets gravity
    // and is listed as non-static.
    void addToWorld(Object& o) {
        btRigidBody* b = o.body();
        switch (o.motion) {
        case Motion::Static:
            b->setCollisionFlags((b->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT) &
                                 ~btCollisionObject::CF_KINEMATIC_OBJECT);
            world->addRigidBody(b, kStaticGroup, kStaticMask);
            b->setActivationState(ISLAND_SLEEPING);
            break;
        case Motion::Kinematic:
            b->setCollisionFlags((b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                                 ~btCollisionObject::CF_STATIC_OBJECT);
            world->addRigidBody(b, kKinematicGroup, kKinematicMask);
            // Bullet reads a kinematic body's motion state only while the body is awake; asleep,
            // it would stop following setPose.
            b->setActivationState(DISABLE_DEACTIVATION);
            break;
        case Motion::Dynamic:
            b->setCollisionFlags(b->getCollisionFlags() &
                                 ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
            world->addRigidBody(b, kDynamicGroup, kDynamicMask);
            b->activate(true);
            break;
        }
        world->updateSingleAabb(b);
    }

    void setMass(Object& o) {
        btRigidBody* b = o.body();
        btVector3 inertia(0, 0, 0);
        // Bullet takes zero mass to mean immovable, so a dynamic body gets at least a thousandth,
        // while static and kinematic bodies get zero whatever mass was asked for.
        const float m = o.motion == Motion::Dynamic ? std::max(o.mass, 1e-3f) : 0.0f;
        if (m > 0.0f) shapeOf(o)->calculateLocalInertia(m, inertia);
        // For zero mass Bullet also sets the static flag, kinematic bodies included. addToWorld
        // clears it again, so setMass has to come before addToWorld.
        b->setMassProps(m, inertia);
        b->updateInertiaTensor();
    }
};

World::World() : impl_(std::make_unique<Impl>()) {}

World::~World() {
    // Vehicles go first because they refer to their chassis bodies, and everything leaves the
    // Bullet world before it is destroyed. A vehicle whose chassis is gone was already taken out
    // by remove().
    for (auto& v : impl_->vehicles)
        if (v->chassis) impl_->world->removeAction(v->rv.get());
    impl_->vehicles.clear();
    for (auto& o : impl_->objects) impl_->world->removeCollisionObject(o->co.get());
    impl_->objects.clear();
}

void World::setGravity(const glm::vec3& g) { impl_->world->setGravity(bt(g)); }
glm::vec3 World::gravity() const { return gl(impl_->world->getGravity()); }

Object* World::addBody(Motion motion, float mass, const std::vector<Box>& boxes, const Pose& pose, void* owner) {
    auto o = std::make_unique<Object>();
    o->owner = owner;
    o->motion = motion;
    o->mass = mass;
    o->boxes = boxes;
    impl_->buildShape(*o);
    o->motionState = std::make_unique<btDefaultMotionState>(bt(pose));
    // The constructor takes the starting pose from the motion state. The mass here is a
    // placeholder that setMass replaces.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, o->motionState.get(), impl_->shapeOf(*o));
    info.m_friction = 0.8f;
    info.m_restitution = 0.0f;
    auto body = std::make_unique<btRigidBody>(info);
    // The way back from Bullet to our object: contacts in step() and overlaps in overlaps() are
    // matched through this pointer.
    body->setUserPointer(o.get());
    o->co = std::move(body);
    impl_->setMass(*o);
    impl_->addToWorld(*o);
    // The fixed grid is marked stale just for static bodies, so spawning a car does not rebuild a
    // whole town.
    impl_->fixedDirty = impl_->fixedDirty || motion == Motion::Static;
    impl_->movingDirty = true;
    impl_->objects.push_back(std::move(o));
    return impl_->objects.back().get();
}

// For bodies, not triggers. The body leaves the world before its old shapes are destroyed, and
// adding it again makes the broad phase pair it by its new size.
void World::setBoxes(Object* o, const std::vector<Box>& boxes, float mass) {
    btRigidBody* b = o->body();
    impl_->world->removeRigidBody(b);
    o->boxes = boxes;
    o->mass = mass;
    impl_->buildShape(*o);
    b->setCollisionShape(impl_->shapeOf(*o));
    impl_->setMass(*o);
    impl_->addToWorld(*o);
    impl_->fixedDirty = impl_->fixedDirty || o->motion == Motion::Static;
    impl_->movingDirty = true;
}

void World::setMotion(Object* o, Motion motion, float mass) {
    // Setting the same motion and mass again is free and keeps the velocity; a change of either
    // one goes through below and brings the body to rest.
    if (o->trigger || (o->motion == motion && o->mass == mass)) return;
    btRigidBody* b = o->body();
    impl_->world->removeRigidBody(b);
    o->motion = motion;
    o->mass = mass;
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->clearForces();
    // A body leaving kinematic starts from where the motion state put it.
    btTransform t;
    o->motionState->getWorldTransform(t);
    b->setWorldTransform(t);
    // Bullet works out a kinematic body's velocity from the distance between this transform and
    // the next pose, so a stale one would show up as a sudden speed.
    b->setInterpolationWorldTransform(t);
    impl_->setMass(*o);
    impl_->addToWorld(*o);
    // The body may have moved from one grid to the other, so both are rebuilt.
    impl_->fixedDirty = impl_->movingDirty = true;
}

// `follows` picks the collision group and the ray grid, but nothing here moves the trigger along:
// the caller places it with setPose.
Object* World::addTrigger(const Box& box, const Pose& pose, Object* follows, void* owner) {
    auto o = std::make_unique<Object>();
    o->owner = owner;
    o->trigger = true;
    o->follows = follows;
    o->boxes = {box};
    // The box's own offset is dropped, so `pose` is the centre of the volume, and buildShape makes
    // a plain box, which lets shapes[0] be used below.
    o->boxes[0].local = Pose{};
    impl_->buildShape(*o);
    auto ghost = std::make_unique<btGhostObject>();
    ghost->setCollisionShape(o->shapes[0].get());
    ghost->setCollisionFlags(ghost->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    ghost->setWorldTransform(bt(pose));
    ghost->setUserPointer(o.get());
    if (follows) impl_->world->addCollisionObject(ghost.get(), kRidingTriggerGroup, kRidingTriggerMask);
    else impl_->world->addCollisionObject(ghost.get(), kFixedTriggerGroup, kFixedTriggerMask);
    // A sleeping object is skipped when the step refreshes bounds, so a trigger's bounds change
    // through updateSingleAabb, here and in setPose.
    ghost->setActivationState(ISLAND_SLEEPING);
    impl_->world->updateSingleAabb(ghost.get());
    o->co = std::move(ghost);
    (follows ? impl_->movingDirty : impl_->fixedDirty) = true;
    impl_->objects.push_back(std::move(o));
    return impl_->objects.back().get();
}

// Null is ignored; otherwise `o` has to be a live object of this world, and the handle is dead
// afterwards.
void World::remove(Object* o) {
    if (!o) return;
    // A vehicle on this body stops acting; its owner still holds it and removes it.
    for (auto& v : impl_->vehicles)
        if (v->chassis == o) {
            impl_->world->removeAction(v->rv.get());
            v->chassis = nullptr;
        }
    for (auto& other : impl_->objects)
        if (other->follows == o) other->follows = nullptr;
    if (o->trigger) impl_->world->removeCollisionObject(o->co.get());
    else impl_->world->removeRigidBody(o->body());
    if (Impl::isFixed(*o)) impl_->fixedDirty = true;
    impl_->movingDirty = true;
    auto& objs = impl_->objects;
    objs.erase(std::find_if(objs.begin(), objs.end(), [&](auto& p) { return p.get() == o; }));
}

void* World::owner(const Object* o) const { return o->owner; }
bool World::isTrigger(const Object* o) const { return o->trigger; }
Motion World::motion(const Object* o) const { return o->motion; }

// Moves static, dynamic and trigger objects at once. A kinematic body only gets a target: pose()
// reports it straight away, while ray casts see the body there after the next step.
void World::setPose(Object* o, const Pose& pose) {
    const btTransform t = bt(pose);
    if (!o->trigger && o->motion == Motion::Kinematic) {
        o->motionState->setWorldTransform(t);  // the step derives the body's velocity from the move
        return;
    }
    o->co->setWorldTransform(t);
    o->co->setInterpolationWorldTransform(t);
    (Impl::isFixed(*o) ? impl_->fixedDirty : impl_->movingDirty) = true;
    if (!o->trigger) {
        // Kept equal to the body's transform because setMotion restores a body from its motion
        // state.
        o->motionState->setWorldTransform(t);
        if (o->motion == Motion::Dynamic) o->body()->activate(true);
    }
    // Static bodies and triggers have their bounds refreshed by nothing else, so without this
    // their overlaps and contacts would stay at the old place.
    impl_->world->updateSingleAabb(o->co.get());
}

Pose World::pose(const Object* o) const {
    if (!o->trigger && o->motion == Motion::Kinematic) {
        btTransform t;
        o->motionState->getWorldTransform(t);
        return gl(t);
    }
    return gl(o->co->getWorldTransform());
}

glm::vec3 World::linearVelocity(const Object* o) const { return o->trigger ? glm::vec3(0.0f) : gl(o->body()->getLinearVelocity()); }
glm::vec3 World::angularVelocity(const Object* o) const { return o->trigger ? glm::vec3(0.0f) : gl(o->body()->getAngularVelocity()); }
void World::setLinearVelocity(Object* o, const glm::vec3& v) {
    if (o->trigger || o->motion != Motion::Dynamic) return;
    o->body()->setLinearVelocity(bt(v));
    // A sleeping body is not integrated, so a new velocity would have no effect until something
    // woke it.
    o->body()->activate(true);
}
void World::setAngularVelocity(Object* o, const glm::vec3& w) {
    if (o->trigger || o->motion != Motion::Dynamic) return;
    o->body()->setAngularVelocity(bt(w));
    o->body()->activate(true);
}
// Bullet clears forces at the end of a step, so a lasting push has to be applied again before each
// one.
void World::applyForce(Object* o, const glm::vec3& f) {
    if (o->trigger || o->motion != Motion::Dynamic) return;
    o->body()->applyCentralForce(bt(f));
    o->body()->activate(true);
}
void World::applyImpulse(Object* o, const glm::vec3& j, const glm::vec3& worldPoint) {
    if (o->trigger || o->motion != Motion::Dynamic) return;
    btRigidBody* b = o->body();
    // Bullet wants the point relative to the centre of mass. An upward impulse of 10 at one unit
    // along +X gives a spin impulse of 10 about +Z; at the centre it gives none.
    b->applyImpulse(bt(j), bt(worldPoint) - b->getCenterOfMassPosition());
    b->activate(true);
}
void World::setDamping(Object* o, float linear, float angular) {
    if (!o->trigger) o->body()->setDamping(linear, angular);
}
float World::mass(const Object* o) const { return o->trigger || o->motion != Motion::Dynamic ? 0.0f : o->mass; }

void World::step(float dt) {
    impl_->lastDt = dt;
    // btRaycastVehicle multiplies the drive force by the step itself but takes the brake as an
    // impulse limit. A brake force of 1000 at dt = 0.02 therefore becomes 20, and braking does not
    // change with the tick rate.
    for (auto& v : impl_->vehicles)
        for (int i = 0; v->chassis && i < v->rv->getNumWheels(); ++i)
            v->rv->setBrake(v->brakeForce[static_cast<size_t>(i)] * dt, i);
    // The caller's accumulator owns timing: exactly one step of dt.
    impl_->world->stepSimulation(dt, 0, dt);
    // The bodies have new places now, so the next ray must rebuild the moving grid; the fixed grid
    // stays as it is.
    impl_->movingDirty = true;
    // Cleared before the contacts are read, so an impact lasts until the next step and has to be
    // read in between.
    for (auto& o : impl_->objects) o->impact = 0.0f;
    const int n = impl_->dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = impl_->dispatcher.getManifoldByIndexInternal(i);
        // The largest contact counts, not the sum: contacts of 3, 7 and 2 give both bodies 7, and
        // another pair with 5 leaves that 7 in place. Resting weight counts too: 1000 kg at dt =
        // 0.02 needs about 196 per step, shared among its contacts.
        float strongest = 0.0f;
        for (int p = 0; p < m->getNumContacts(); ++p) strongest = std::max(strongest, m->getContactPoint(p).getAppliedImpulse());
        if (strongest <= 0.0f) continue;
        for (const btCollisionObject* co : {m->getBody0(), m->getBody1()}) {
            auto* o = static_cast<Object*>(co->getUserPointer());
            if (o) o->impact = std::max(o->impact, strongest);
        }
    }
}

float World::strongestImpact(const Object* o) const { return o->impact; }

namespace {
// Where a ray enters a box (0..length along a unit direction); a ray that starts inside misses.
// `axes` are the box's own axes in the world, so the ray is put in the box's frame with six dots.
[[gnu::noinline]] bool rayEntersBox(const glm::vec3& from, const glm::vec3& dir, float length, const glm::vec3& centre,
                                    const glm::mat3& axes, const glm::vec3& half, float& tEnter, glm::vec3& normal) {
    const glm::vec3 rel = from - centre;
    const glm::vec3 p(glm::dot(axes[0], rel), glm::dot(axes[1], rel), glm::dot(axes[2], rel));
    // This is what makes a ray that starts inside miss, so a ray cast from within a car passes out
    // of the car's own box.
    if (std::fabs(p.x) <= half.x && std::fabs(p.y) <= half.y && std::fabs(p.z) <= half.z) return false;
    const glm::vec3 d(glm::dot(axes[0], dir), glm::dot(axes[1], dir), glm::dot(axes[2], dir));
    float t0 = -1e30f, t1 = 1e30f;
    int axis = -1;
    float sign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: the ray is between them for its whole length or misses
        // the box, and dividing by d would blow up.
        if (std::fabs(d[i]) < 1e-9f) {
            if (p[i] < -half[i] || p[i] > half[i]) return false;
            continue;
        }
        const float inv = 1.0f / d[i];
        float a = (-half[i] - p[i]) * inv, b = (half[i] - p[i]) * inv;
        // The sign of the face that is entered. With half 1, a ray from p = -5 along d = 1 enters
        // at 4 through the negative face, so the normal points back at it. From p = 5 along d = -1
        // the two distances swap, and the entry at 4 is through the positive face.
        float s = -1.0f;
        if (a > b) {
            std::swap(a, b);
            s = 1.0f;
        }
        // The ray is inside once it has passed the near face of all three pairs, so the latest
        // entry gives both the distance and the normal.
        if (a > t0) {
            t0 = a;
            axis = i;
            sign = s;
        }
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    // The start is known to be outside, so a negative entry means that the box lies behind it.
    if (axis < 0 || t0 < 0.0f || t0 > length) return false;
    tEnter = t0;
    normal = axes[axis] * sign;
    return true;
}

inline bool rayHitsAabb(const glm::vec3& from, const glm::vec3& inv, float length, const glm::vec3& lo, const glm::vec3& hi) {
    float t0 = 0.0f, t1 = length;
    for (int i = 0; i < 3; ++i) {
        float a = (lo[i] - from[i]) * inv[i], b = (hi[i] - from[i]) * inv[i];
        if (a > b) std::swap(a, b);
        // Starting from 0 lets a ray that begins inside these bounds pass: they can be much larger
        // than a turned box, and the exact test decides.
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    return true;
}
}  // namespace

std::optional<RayHit> World::rayCast(const glm::vec3& from, const glm::vec3& to, RayFilter filter, void* context) const {
    const float length = glm::length(to - from);
    // Written this way round so that a length that is not a number is turned away as well as zero.
    if (!(length > 0.0f)) return std::nullopt;
    impl_->refreshRayIndex();
    const glm::vec3 dir = (to - from) / length;
    glm::vec3 inv;
    // A large finite number stands in for infinity: where the start lies exactly on a box's bound,
    // 0 * 1e30 is 0, while 0 times infinity is not a number and would spoil the comparisons.
    for (int i = 0; i < 3; ++i) inv[i] = std::fabs(dir[i]) > 1e-12f ? 1.0f / dir[i] : (dir[i] < 0 ? -1e30f : 1e30f);
    std::optional<RayHit> best;
    // visit() holds this by reference as its `reach`, so each accepted hit shortens the walk and
    // the tests that follow.
    float bestT = length;
    auto test = [&](const Impl::RayBox& b) {
        if (!rayHitsAabb(from, inv, bestT, b.lo, b.hi)) return;  // most end here, so it is inlined
        float t;
        glm::vec3 n;
        if (!rayEntersBox(from, dir, bestT, b.centre, b.axes, b.half, t, n)) return;
        if (best && t >= bestT) return;
        // Asked just for a box that would become the nearest hit, so the filter does not see
        // everything along the ray, and a box it accepts may still lose to a nearer one. Triggers
        // are in the grids too, so a caller that wants solid things must turn them away here.
        if (filter && !filter(b.object, b.box, context)) return;
        bestT = t;
        best = RayHit{b.object, b.box, from + dir * t, n, t / length};
    };
    // One stamp serves both grids because each has its own visited list.
    const std::uint32_t stamp = ++impl_->visitStamp;
    impl_->movingGrid.visit(from, dir, bestT, stamp, test);
    impl_->fixedGrid.visit(from, dir, bestT, stamp, test);
    return best;
}

// Adds to `out` without clearing it, one entry per touching box, so a body made of several boxes
// can appear more than once. The broad phase supplies the candidates, and the exact test decides.
void World::overlaps(const Object* trigger, std::vector<Overlap>& out) const {
    auto* ghost = static_cast<btGhostObject*>(trigger->co.get());
    const btTransform& tt = ghost->getWorldTransform();
    const glm::vec3 tc = gl(tt.getOrigin());
    const glm::quat tr = gl(tt.getRotation());
    const glm::vec3 th = trigger->boxes[0].halfExtents;
    const int n = ghost->getNumOverlappingObjects();
    for (int i = 0; i < n; ++i) {
        const btCollisionObject* co = ghost->getOverlappingObject(i);
        auto* other = static_cast<Object*>(co->getUserPointer());
        if (!other || other == trigger->follows) continue;
        // pose() gives a kinematic body's newest target, so the exact test works with where it has
        // been put and not where the last step left it.
        Pose base = pose(other);
        for (size_t b = 0; b < other->boxes.size(); ++b) {
            const Box& box = other->boxes[b];
            const glm::vec3 c = base.position + base.rotation * box.local.position;
            // Boxes whose enclosing spheres are apart cannot touch: most pairs end here.
            const float reach = glm::length(th) + glm::length(box.halfExtents);
            const glm::vec3 d = c - tc;
            // Compared as squares to save a root. Two boxes with half extents of 1 have a reach of
            // 3.46, so centres 4 apart end here: 16 is more than 12.
            if (glm::dot(d, d) > reach * reach) continue;
            const glm::quat r = base.rotation * box.local.rotation;
            if (boxesOverlap(tc, tr, th, c, r, box.halfExtents)) out.push_back({other, static_cast<int>(b)});
        }
    }
}

// `chassis` must be a body of this world. The order of `wheels` gives the wheel index that the
// other vehicle calls take.
Vehicle* World::addVehicle(Object* chassis, const std::vector<WheelSetup>& wheels) {
    auto v = std::make_unique<Vehicle>();
    v->chassis = chassis;
    v->raycaster.world = impl_->world.get();
    v->raycaster.chassis = chassis->co.get();
    btRaycastVehicle::btVehicleTuning tuning;
    v->rv = std::make_unique<btRaycastVehicle>(tuning, chassis->body(), &v->raycaster);
    // Right is axis 0, up is 1 and forward is 2, matching the wheel directions given below.
    v->rv->setCoordinateSystem(0, 1, 2);
    for (const WheelSetup& w : wheels) {
        // One tuning object is refilled for each wheel, as addWheel copies the values out of it.
        tuning.m_suspensionStiffness = w.suspensionStiffness;
        tuning.m_suspensionCompression = w.dampingCompression;
        tuning.m_suspensionDamping = w.dampingRelaxation;
        // Bullet counts this one in centimetres, so 0.3 becomes 30.
        tuning.m_maxSuspensionTravelCm = w.maxSuspensionTravel * 100.0f;
        tuning.m_frictionSlip = w.frictionSlip;
        tuning.m_maxSuspensionForce = w.maxSuspensionForce;
        // With +Y up and +Z forward the axle must point to -X so that up x axle = forward.
        btWheelInfo& info = v->rv->addWheel(bt(w.connection), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                            w.suspensionRestLength, w.radius, tuning, w.front);
        // Roll influence is not part of the tuning, so it is set on the new wheel. The reference
        // is used at once because adding another wheel may move the array.
        info.m_rollInfluence = w.rollInfluence;
    }
    v->brakeForce.assign(wheels.size(), 0.0f);
    // Setting wheel input does not wake a body, so a chassis that fell asleep would ignore the
    // throttle.
    chassis->body()->setActivationState(DISABLE_DEACTIVATION);
    impl_->world->addAction(v->rv.get());
    impl_->vehicles.push_back(std::move(v));
    return impl_->vehicles.back().get();
}

void World::removeVehicle(Vehicle* v) {
    if (!v) return;
    // When the chassis was removed first, remove() has already taken the action out and left null
    // here.
    if (v->chassis) impl_->world->removeAction(v->rv.get());
    auto& vs = impl_->vehicles;
    vs.erase(std::find_if(vs.begin(), vs.end(), [&](auto& p) { return p.get() == v; }));
}

// The values stay in force until the next call, across as many steps as pass; steering is an angle
// in radians.
void World::setWheelInput(Vehicle* v, int wheel, float driveForce, float brakeForce, float steering) {
    v->rv->applyEngineForce(driveForce, wheel);
    v->rv->setSteeringValue(steering, wheel);
    v->brakeForce[static_cast<size_t>(wheel)] = brakeForce;
}

WheelState World::wheelState(const Vehicle* v, int wheel) const {
    const btWheelInfo& w = v->rv->getWheelInfo(wheel);
    WheelState s;
    s.inContact = w.m_raycastInfo.m_isInContact;
    s.skid = w.m_skidInfo;
    s.deltaRotation = w.m_deltaRotation;
    s.suspensionLength = w.m_raycastInfo.m_suspensionLength;
    // Brings the wheel's world transform up to date before it is read through `w`. It also resets
    // the wheel's contact flag inside Bullet, so inContact has to be copied first.
    v->rv->updateWheelTransform(wheel, false);
    s.pose = gl(w.m_worldTransform);
    return s;
}

bool World::vehicleAttached(const Vehicle* v) const { return v && v->chassis; }
int World::wheelCount(const Vehicle* v) const { return v->rv->getNumWheels(); }
void World::resetSuspension(Vehicle* v) { v->rv->resetSuspension(); }

bool boxesOverlap(const glm::vec3& ca, const glm::quat& ra, const glm::vec3& ha, const glm::vec3& cb,
                  const glm::quat& rb, const glm::vec3& hb) {
    // Separating axis test of two oriented boxes: 3 + 3 face axes and 9 edge cross products.
    const glm::mat3 A = glm::mat3_cast(ra), B = glm::mat3_cast(rb);
    const glm::vec3 d = cb - ca;
    // The offset between the centres in the first box's frame, which lets the tests below work
    // with R and plain components.
    const glm::vec3 t(glm::dot(d, A[0]), glm::dot(d, A[1]), glm::dot(d, A[2]));
    float R[3][3], AbsR[3][3];
    constexpr float eps = 1e-6f;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = glm::dot(A[i], B[j]);
            // When two edges are nearly parallel their cross product is close to zero, and
            // rounding could then report a gap that is not there. The small addition tips such
            // cases towards overlapping.
            AbsR[i][j] = std::fabs(R[i][j]) + eps;
        }
    for (int i = 0; i < 3; ++i) {
        const float r = ha[i], s = hb[0] * AbsR[i][0] + hb[1] * AbsR[i][1] + hb[2] * AbsR[i][2];
        // A gap on one axis proves the boxes apart. Two unturned boxes with half extents of 1
        // overlap at a distance of 1.9 and are apart at 2.5.
        if (std::fabs(t[i]) > r + s) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float r = ha[0] * AbsR[0][j] + ha[1] * AbsR[1][j] + ha[2] * AbsR[2][j];
        // The same offset measured along the second box's axis j, using the columns of R.
        const float tj = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
        if (std::fabs(tj) > r + hb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The axis is the cross product of edge i of the first box and edge j of the second. A
            // box has no extent along its own edge there, so just its other two half extents
            // count.
            const float r = ha[i1] * AbsR[i2][j] + ha[i2] * AbsR[i1][j];
            const float s = hb[j1] * AbsR[i][j2] + hb[j2] * AbsR[i][j1];
            const float tv = t[i2] * R[i1][j] - t[i1] * R[i2][j];
            if (std::fabs(tv) > r + s) return false;
        }
    }
    // No gap on any of the 15 axes means that the boxes meet.
    return true;
}

}  // namespace engine::bullet
