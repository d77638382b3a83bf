// The town bench: 36,000 frames of the town bench scene (frames of 1/60 s, physics at 50 Hz),
// headless, through our whole engine, then the same world stepped with Bullet alone, timed in one
// run. Prints microseconds per frame for both and how much our layer adds. With --scene N it times
// one of the game's own scenes instead (the engine only: there is no Bullet-alone copy of it).
//   town_bench [--frames N] [--rounds N] [--cars N] [--only engine] [--scene N]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>

#include "engine/content/content_folder.h"
#include "engine/engine.h"
#include "engine/game_time.h"
#include "engine/log.h"
#include "engine/physics/physics_world.h"
#include "content/game_content.h"
#include "scenes/scene_table.h"
#include "town_bench_scene.h"
#include "vehicle/vehicle_controller.h"
#include "vehicle/vehicle_description.h"
#include "waypoints/path.h"

namespace {
using Clock = std::chrono::steady_clock;
// A frame is shorter than a physics step, so six frames hold five steps (0.1 s either way), and
// 36,000 frames come to 600 s or 30,000 steps.
constexpr double kFrame = 1.0 / 60.0;
constexpr float kStep = 0.02f;

struct Result {
    // In an engine run this counts the stay reports received by the bus. In a Bullet run it counts
    // touching pairs of ghost and body, one per pair and step, and the cars' bodies can be among
    // them. The two counts measure different things and need not agree.
    double microsPerFrame = 0.0;
    long long triggerReports = 0, rayHits = 0;
    glm::vec3 busAt{0.0f};
};

Result runEngine(long frames, int cars) {
    engine::Engine engine;
    bench_town::TownBenchScene scene;
    // The builder writes into the local scene through a reference, so scene must stay alive for as
    // long as the engine may build it.
    engine.setSceneTable({[&](engine::SceneObject& root) { scene = bench_town::buildTownBenchScene(root, cars); }});
    engine.loadScene(0);
    const auto t0 = Clock::now();
    for (long i = 0; i < frames; ++i) engine.runFrame(kFrame);
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    Result r;
    r.microsPerFrame = seconds * 1e6 / static_cast<double>(frames);
    // The counters live in a component of the scene, so they are copied out here while the engine
    // still exists. A null pointer means the bus script was not set up, and the count is then
    // reported as 0.
    r.triggerReports = scene.triggerReports ? *scene.triggerReports : 0;
    r.rayHits = scene.rayHits ? *scene.rayHits : 0;
    r.busAt = scene.bus.root ? scene.bus.root->position() : glm::vec3(0.0f);
    return r;
}

// The same world written straight against Bullet: the figures of the layout, kinematic cars moved
// along the same paths, a raycast vehicle with the bus's wheels, ghost triggers read through the
// world's contact manifolds.
Result runBullet(long frames, int trafficCars) {
    // This calls the same layout function with the same car count as the engine scene, which keeps
    // the two worlds comparable. A change to the layout reaches both, but a change to how the
    // scene is built has to be repeated here by hand.
    const bench_town::TownBenchLayout l = bench_town::makeTownBenchLayout(trafficCars);
    // The first vehicle of the file is copied, as the engine scene uses the first one too. An
    // empty list makes at() throw.
    const engine::vehicle::VehicleDescription bus =
        engine::vehicle::loadVehicleFile(engine::content::contentFolder() / engine::vehicle::kVehicleFile).at(0);

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    btGhostPairCallback ghostCallback;
    // Ghost objects learn of their overlaps through this callback. Without it their overlap lists
    // stay empty and no trigger contact would be counted.
    broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostCallback);
    world.setGravity(btVector3(0, -9.81f, 0));
    // Bullet then refreshes the bounding boxes of active objects only, which pairs with putting
    // the static boxes to sleep below.
    world.setForceUpdateAllAabbs(false);

    // Bullet keeps raw pointers and owns none of these. Shapes are declared before objects so that
    // they are destroyed after them, and each item has its own heap allocation, so growth of a
    // vector does not move what Bullet points at.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::unique_ptr<btMotionState>> states;
    auto addStatic = [&](glm::vec3 centre, glm::vec3 size) {
        // Bullet's box takes half extents, so the full size is halved: a box 20 wide is given 10.
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f));
        // Mass 0 makes the body static. With no motion state, its place comes from the start
        // transform set on the next line.
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shapes.back().get());
        info.m_startWorldTransform.setOrigin(btVector3(centre.x, centre.y, centre.z));
        auto body = std::make_unique<btRigidBody>(info);
        // The ghosts' own mask leaves out StaticFilter, and both sides must agree, so buildings
        // and ground form no pairs with the triggers.
        world.addRigidBody(body.get(), btBroadphaseProxy::StaticFilter,
                           btBroadphaseProxy::DefaultFilter | btBroadphaseProxy::SensorTrigger);
        body->setActivationState(ISLAND_SLEEPING);
        objects.push_back(std::move(body));
    };
    // A building's base is the middle of its underside, so the centre lies half a height above it:
    // 15 up for a box 30 high.
    auto addBox = [&](const game::BuildingBox& b) { addStatic(b.base + glm::vec3(0, b.size.y * 0.5f, 0), b.size); };
    addBox(game::townGround(l.town));
    for (const auto& b : l.buildings) addBox(b);
    for (const auto& b : game::layOutTownEdge(l.town)) addBox(b);

    // The body pointer is borrowed from objects and the path from the layout; both outlive this
    // list.
    struct Car {
        btRigidBody* body;
        const engine::waypoints::Path* path;
        double distance;
    };
    std::vector<Car> cars;
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(l.carSize.x, l.carSize.y, l.carSize.z) * 0.5f));
    btCollisionShape* carShape = shapes.back().get();
    for (const auto& path : l.carPaths)
        for (int k = 0; k < l.carsPerPath; ++k) {
            states.push_back(std::make_unique<btDefaultMotionState>());
            btRigidBody::btRigidBodyConstructionInfo info(0, states.back().get(), carShape);
            auto body = std::make_unique<btRigidBody>(info);
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            // This must come before the body is added. Bullet puts a mass 0 body to sleep on
            // adding unless deactivation is already disabled, and it does not read the motion
            // state of a sleeping kinematic body, so the car would stop following its path.
            body->setActivationState(DISABLE_DEACTIVATION);
            // The mask leaves out both static and kinematic bodies, so cars are not tested against
            // buildings or each other, just against the bus and the triggers.
            world.addRigidBody(body.get(), btBroadphaseProxy::KinematicFilter,
                               btBroadphaseProxy::DefaultFilter | btBroadphaseProxy::SensorTrigger);
            // Cars start evenly spaced along the loop: with four per path, at 0, 1/4, 1/2 and 3/4
            // of its length.
            cars.push_back({body.get(), path.get(), path->length() * k / static_cast<double>(l.carsPerPath)});
            objects.push_back(std::move(body));
        }

    // The bus: a box over its wheels, the centre of mass low.
    auto chassisBox = std::make_unique<btBoxShape>(btVector3(bus.size.x, bus.size.y, bus.size.z) * 0.5f);
    auto chassisShape = std::make_unique<btCompoundShape>();
    // Bullet takes a body's origin as its centre of mass. The chassis box and the wheel points are
    // therefore shifted by minus com and the body's start by plus com, which leaves the bus
    // standing at busStart. All these shifts must change together.
    const btVector3 com(bus.centreOfMass.x, bus.centreOfMass.y, bus.centreOfMass.z);
    chassisShape->addChildShape(btTransform(btQuaternion::getIdentity(),
                                            btVector3(0, bus.groundClearance + bus.size.y * 0.5f, 0) - com),
                                chassisBox.get());
    btVector3 inertia;
    chassisShape->calculateLocalInertia(bus.mass, inertia);
    btDefaultMotionState busState(btTransform(btQuaternion::getIdentity(),
                                              btVector3(l.busStart.x, l.busStart.y, l.busStart.z) + com));
    btRigidBody chassis(btRigidBody::btRigidBodyConstructionInfo(bus.mass, &busState, chassisShape.get(), inertia));
    chassis.setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(&chassis);
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = bus.suspensionStiffness;
    tuning.m_suspensionCompression = bus.dampingCompression;
    tuning.m_suspensionDamping = bus.dampingRelaxation;
    // Bullet wants the suspension travel in centimetres.
    tuning.m_maxSuspensionTravelCm = bus.suspensionTravel * 100;
    tuning.m_frictionSlip = bus.frictionSlip;
    tuning.m_maxSuspensionForce = bus.maxSuspensionForce;
    btDefaultVehicleRaycaster raycaster(&world);
    btRaycastVehicle vehicle(tuning, &chassis, &raycaster);
    // Right is X, up is Y and forward is Z, matching the wheel points and the sign of the speed
    // read in the loop.
    vehicle.setCoordinateSystem(0, 1, 2);
    // Each axle adds its two wheels in turn, negative X first, so wheel i belongs to axle i / 2.
    // The drive loop relies on this order. Roll influence is not part of the tuning, so it is set
    // on the wheel that addWheel returns.
    for (const auto& axle : bus.axles)
        for (float side : {-1.0f, 1.0f})
            vehicle.addWheel(btVector3(side * bus.track * 0.5f, bus.connectionHeight, axle.z) - com, btVector3(0, -1, 0),
                             btVector3(-1, 0, 0), bus.suspensionRestLength, bus.wheelRadius, tuning, axle.steered)
                .m_rollInfluence = bus.rollInfluence;
    world.addAction(&vehicle);

    std::vector<std::unique_ptr<btGhostObject>> ghosts;
    for (const auto& t : l.triggers) {
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(t.size.x, t.size.y, t.size.z) * 0.5f));
        auto g = std::make_unique<btGhostObject>();
        g->setCollisionShape(shapes.back().get());
        // Bodies pass through the ghost, yet contact points are still computed, and the count
        // below reads those.
        g->setCollisionFlags(g->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        g->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(t.centre.x, t.centre.y, t.centre.z)));
        world.addCollisionObject(g.get(), btBroadphaseProxy::SensorTrigger,
                                 btBroadphaseProxy::DefaultFilter | btBroadphaseProxy::KinematicFilter);
        ghosts.push_back(std::move(g));
    }

    std::vector<glm::vec3> walkers;
    std::vector<bool> outward(l.walks.size(), true);
    std::vector<glm::vec3> walkerDir(l.walks.size(), glm::vec3(0, 0, 1));
    for (const auto& w : l.walks) walkers.push_back(w.from);

    Result r;
    btManifoldArray manifolds;
    double accumulator = 0.0, fixedTime = 0.0;
    // The callback's default filter also accepts the ghosts, so a ray that meets a trigger box
    // counts as a hit.
    auto ray = [&](const btVector3& from, const btVector3& to) {
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        world.rayTest(from, to, cb);
        if (cb.hasHit()) ++r.rayHits;
    };
    const auto t0 = Clock::now();
    for (long f = 0; f < frames; ++f) {
        accumulator += kFrame;
        // From an empty accumulator, the first frame of six runs no step and the next five run one
        // each. The small tolerance keeps rounding from pushing a due step into the next frame.
        while (accumulator + 1e-9 >= kStep) {
            accumulator -= kStep;
            fixedTime += kStep;
            // The script gives at most 0.3 of full lock. At 5.24 s the sine is about 1, so the
            // wheels turn by 30% of maxSteerDegrees, here converted to radians.
            const float steer = bench_town::TownBenchLayout::busSteer(fixedTime) * bus.maxSteerDegrees * 3.14159265f / 180;
            const float speed = vehicle.getCurrentSpeedKmHour();
            // Full drive is 18,000 for each driven axle, or 9,000 a wheel, and it drops to zero at
            // top speed.
            const float drive = speed < bus.topSpeedKmh ? 0.6f * 30000.0f : 0.0f;
            for (int i = 0; i < vehicle.getNumWheels(); ++i) {
                const auto& axle = bus.axles[static_cast<size_t>(i / 2)];
                vehicle.applyEngineForce(axle.driven ? drive / 2 : 0.0f, i);
                vehicle.setSteeringValue(axle.steered ? steer : 0.0f, i);
            }
            // With zero substeps allowed, Bullet takes exactly one step of the given length and
            // does no accumulating of its own. The vehicle is updated inside this call, so its
            // inputs must be set first.
            world.stepSimulation(kStep, 0, kStep);
            for (auto& g : ghosts)
                for (int i = 0; i < g->getNumOverlappingObjects(); ++i) {
                    // The ghost's list holds bounding box overlaps, which are too coarse to count.
                    // The pair's contact points decide: one with negative distance means real
                    // penetration.
                    btBroadphasePair* pair = world.getPairCache()->findPair(g->getBroadphaseHandle(),
                                                                            g->getOverlappingObject(i)->getBroadphaseHandle());
                    if (!pair || !pair->m_algorithm) continue;
                    // The next call appends, so the manifolds of the previous pair have to be
                    // dropped first.
                    manifolds.resize(0);
                    pair->m_algorithm->getAllContactManifolds(manifolds);
                    bool touching = false;
                    for (int m = 0; m < manifolds.size() && !touching; ++m)
                        for (int p = 0; p < manifolds[m]->getNumContacts() && !touching; ++p)
                            touching = manifolds[m]->getContactPoint(p).getDistance() < 0.0f;
                    if (touching) ++r.triggerReports;
                }
        }
        // Per frame: the cars move along their paths and look ahead; the walkers step and look.
        for (Car& c : cars) {
            // A car advances 8/60, about 0.13 m, a frame, and wrap carries it round the closed
            // loop.
            c.distance = c.path->wrap(c.distance + l.carSpeed * kFrame);
            const engine::waypoints::PathPose p = c.path->at(c.distance);
            const float yaw = std::atan2(p.direction.x, p.direction.z);
            const btTransform t(btQuaternion(btVector3(0, 1, 0), yaw),
                                btVector3(p.position.x, p.position.y + l.carSize.y * 0.5f + 0.2f, p.position.z));
            // Bullet picks this transform up at the next step, so until then rays still meet the
            // car where the last step put it.
            c.body->getMotionState()->setWorldTransform(t);
            const btVector3 fwd = t.getBasis().getColumn(2), right = t.getBasis().getColumn(0);
            // The ray starts 0.05 beyond the front face, clear of the car's own box. The body's
            // centre is 0.95 above the path, and the -0.25 here brings the ray to 0.7, the height
            // used in the engine scene.
            const btVector3 nose = t.getOrigin() + fwd * (l.carSize.z * 0.5f + 0.05f) + btVector3(0, 0.7f - l.carSize.y * 0.5f - 0.2f, 0);
            for (float side : {0.0f, -1.0f, 1.0f}) {
                const btVector3 from = nose + right * (side * l.carSize.x * 0.4f);
                ray(from, from + fwd * l.carRayReach);
            }
        }
        for (size_t i = 0; i < walkers.size(); ++i) {
            const glm::vec3 target = outward[i] ? l.walks[i].to : l.walks[i].from;
            glm::vec3 d = target - walkers[i];
            const float len = glm::length(d);
            // The last short stretch is snapped, which also keeps a zero length out of the
            // division below. A 14 m walk takes 311 full steps, leaving 0.005, and turns on the
            // 312th frame; that frame's ray keeps the old direction.
            if (len <= l.walkerStep) {
                walkers[i] = target;
                outward[i] = !outward[i];
            } else {
                walkerDir[i] = d / len;
                walkers[i] += walkerDir[i] * l.walkerStep;
            }
            const glm::vec3 from = walkers[i] + glm::vec3(0, 1, 0), to = from + walkerDir[i] * l.walkerRayReach;
            ray(btVector3(from.x, from.y, from.z), btVector3(to.x, to.y, to.z));
        }
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    r.microsPerFrame = seconds * 1e6 / static_cast<double>(frames);
    // This is the centre of mass, so it includes the com offset from the bus's base.
    const btVector3 at = chassis.getWorldTransform().getOrigin();
    r.busAt = {at.x(), at.y(), at.z()};
    // Everything is taken out by hand because the bodies and ghosts are destroyed before the
    // world, whose destructor would otherwise visit dead objects.
    world.removeAction(&vehicle);
    for (auto& g : ghosts) world.removeCollisionObject(g.get());
    world.removeRigidBody(&chassis);
    for (auto& o : objects) world.removeCollisionObject(o.get());
    return r;
}
// One of the game's scenes by build number, loaded as the game loads it, run headless. A scene
// that moves on by itself (the loading scene) is timed through whatever it moves on to.
double runGameScene(long frames, int sceneNumber) {
    // Declared before the engine, so it is destroyed after it.
    const game::content::GameContent content = game::content::loadGameContent(engine::content::contentFolder());
    engine::Engine engine;
    game::registerScenes(engine, content);
    engine.loadScene(sceneNumber);
    engine.runFrame(kFrame);  // the load itself is not what is timed
    // An unknown number ends the whole program with status 1 rather than timing some other scene.
    if (engine.activeSceneIndex() != sceneNumber) {
        std::fprintf(stderr, "town_bench: the game has no scene %d\n", sceneNumber);
        std::exit(1);
    }
    const auto t0 = Clock::now();
    for (long i = 0; i < frames; ++i) engine.runFrame(kFrame);
    return std::chrono::duration<double>(Clock::now() - t0).count() * 1e6 / static_cast<double>(frames);
}
}  // namespace

int main(int argc, char** argv) {
    long frames = 36000;
    int rounds = 3;
    int cars = bench_town::kDefaultTrafficCars;
    int gameScene = -1;
    bool engineOnly = false;  // for profiling
    // Arguments are read in pairs, so a last flag without a value is ignored, as is an unknown
    // flag with its value. Text that is not a number reads as 0, which the lower limit of 1
    // catches for frames, rounds and cars; for the scene it selects scene 0.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--frames")) frames = std::max(1L, std::atol(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--rounds")) rounds = std::max(1, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--cars")) cars = std::max(1, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--scene")) gameScene = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--only")) engineOnly = !std::strcmp(argv[i + 1], "engine");
    }
    engine::setLogToStderr(false);
    if (gameScene >= 0) {
        double best = 1e30;
        for (int round = 0; round < rounds; ++round) best = std::min(best, runGameScene(frames, gameScene));
        std::printf("game scene %d, %ld frames of 1/60 s, best of %d rounds: %.1f us/frame\n", gameScene, frames,
                    rounds, best);
        return 0;
    }
    Result ours, bullet;
    ours.microsPerFrame = bullet.microsPerFrame = 1e30;
    // Alternate the two and keep each one's best round, so a busy moment hurts neither alone.
    for (int round = 0; round < rounds; ++round) {
        // With the engine alone, Bullet's time is set to 1 so the division below still works. The
        // ratio then just repeats the engine's microseconds.
        const Result b = engineOnly ? Result{1.0} : runBullet(frames, cars);
        const Result o = runEngine(frames, cars);
        // The whole result is kept, so the printed counts and bus position belong to the fastest
        // round.
        if (b.microsPerFrame < bullet.microsPerFrame) bullet = b;
        if (o.microsPerFrame < ours.microsPerFrame) ours = o;
        std::printf("round %d: engine %.1f us/frame, Bullet alone %.1f us/frame\n", round + 1, o.microsPerFrame,
                    b.microsPerFrame);
    }
    // Negative when the engine is the faster: 60 against 80 gives -25%.
    const double overhead = (ours.microsPerFrame / bullet.microsPerFrame - 1.0) * 100.0;
    // The cars actually run can differ from the number asked for, as they are shared evenly over
    // ten loops with at least one on each: 45 gives 40, and 5 gives 10.
    const bench_town::TownBenchLayout layout = bench_town::makeTownBenchLayout(cars);
    const int carsRun = layout.carsPerPath * static_cast<int>(layout.carPaths.size());
    std::printf("town bench, %d traffic cars, %ld frames of 1/60 s, physics at 50 Hz, best of %d rounds\n", carsRun,
                frames, rounds);
    std::printf("  engine (our layer): %.1f us/frame (target <= 70 with 40 cars, <= 900 with 640)  trigger stays %lld, ray hits %lld, bus at (%.1f, %.1f, %.1f)\n",
                ours.microsPerFrame, ours.triggerReports, ours.rayHits, ours.busAt.x, ours.busAt.y, ours.busAt.z);
    std::printf("  Bullet alone:       %.1f us/frame  trigger contacts %lld, ray hits %lld, bus at (%.1f, %.1f, %.1f)\n",
                bullet.microsPerFrame, bullet.triggerReports, bullet.rayHits, bullet.busAt.x, bullet.busAt.y, bullet.busAt.z);
    std::printf("  engine / Bullet alone: %.2f (target <= 0.80); our layer adds %.1f%%\n",
                ours.microsPerFrame / bullet.microsPerFrame, overhead);
    return 0;
}
