// Scenes by build number, persistent objects, the hierarchy and placements, tags.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/engine.h"
#include "engine/log.h"
#include "support/recorder.h"

using engine::Engine;
using engine::SceneObject;
using testsupport::Recorder;

namespace {
constexpr double kFrame = 1.0 / 60.0;

// Compares component by component with a tolerance of 0.0001, since placements pass through
// rotations and do not come out exact.
bool near(const glm::vec3& a, const glm::vec3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

struct Loader : engine::Component {
    int target = 1;
    // Asks for the scene in each update, which is harmless here because the loader itself goes
    // away with the old scene.
    void update() override { engine().loadScene(target); }
};
}  // namespace

TEST(SceneLoad, HappensAtTheEndOfTheFrameAndKeepsPersistentObjects) {
    std::vector<std::string> journal;
    Engine engine;
    int builtOne = 0;
    // The position in this list is the build number that loadScene takes.
    engine.setSceneTable({
        [&](SceneObject& root) {
            root.createChild("loader").addComponent<Loader>();
            auto& keeper = root.createChild("keeper");
            // Frame entries are left out of the journal so that it holds just the start and end of
            // each object's life.
            keeper.addComponent<Recorder>(journal, "keeper").recordFrames = false;
            // The keeper is built by scene 0 like the others; this call is what spares it when
            // that scene is torn down.
            keeper.persistAcrossLoads();
            root.createChild("old").addComponent<Recorder>(journal, "old").recordFrames = false;
        },
        [&](SceneObject& root) {
            ++builtOne;
            root.createChild("new");
        },
    });
    // Asked for outside a frame, the load takes effect at once, as the next line relies on.
    engine.loadScene(0);
    EXPECT_EQ(engine.activeSceneIndex(), 0);
    // Drops what was recorded while scene 0 was built, so the journal covers the one frame under
    // test.
    journal.clear();
    engine.runFrame(kFrame);  // the loader asks for scene 1 during update
    EXPECT_EQ(engine.activeSceneIndex(), 1);
    EXPECT_EQ(builtOne, 1);
    // Both objects still get their start, which shows that the load waited for the frame to go on.
    // After that the old one is disabled before it is destroyed, and the keeper is neither stopped
    // nor started a second time.
    EXPECT_EQ(journal, (std::vector<std::string>{"old.start", "keeper.start", "old.onDisable", "old.onDestroy"}));
    EXPECT_NE(engine.findByName("keeper"), nullptr);
    EXPECT_TRUE(engine.findByName("keeper")->persistent());
    EXPECT_EQ(engine.findByName("old"), nullptr);
    EXPECT_NE(engine.findByName("new"), nullptr);
}

TEST(SceneLoad, UnknownBuildNumberIsRefusedWithALogLine) {
    Engine engine;
    engine.setSceneTable({[](SceneObject&) {}});
    engine.loadScene(0);
    engine::LogCapture log;
    engine.loadScene(7);
    // A frame is run so that a load put off to the end of the frame would have had its chance to
    // change the scene.
    engine.runFrame(kFrame);
    EXPECT_EQ(engine.activeSceneIndex(), 0);
    EXPECT_TRUE(log.contains("loadScene: there is no scene 7"));
}

TEST(Hierarchy, ChildrenByIndexNameAndPath) {
    Engine engine;
    SceneObject& bus = engine.createObject("bus");
    // createChild returns the new child, so the second call puts "back" under "campos" and not
    // under the bus.
    bus.createChild("campos").createChild("back");
    bus.createChild("Audio");
    // Children keep the order in which they were created, so Audio has index 1.
    EXPECT_EQ(bus.child(1).name(), "Audio");
    EXPECT_EQ(bus.findChild("campos/back")->name(), "back");
    // A path with a missing part gives null and not the last object that was found on the way.
    EXPECT_EQ(bus.findChild("campos/none"), nullptr);
    EXPECT_EQ(bus.findChild("Audio")->siblingIndex(), 1u);
    EXPECT_EQ(bus.child(0).child(0).parent()->parent(), &bus);
    EXPECT_EQ(bus.parent(), nullptr);
}

TEST(Hierarchy, DetachToTopKeepsTheWorldPlacement) {
    Engine engine;
    SceneObject& stop = engine.createObject("stop");
    stop.setLocalPosition({10, 0, 5});
    stop.setLocalEulerDegrees({0, 90, 0});
    stop.setLocalScale(glm::vec3(2.0f));
    SceneObject& rider = stop.createChild("passenger");
    rider.setLocalPosition({1, 0, 0});
    const glm::vec3 before = rider.position();
    const glm::quat rotBefore = rider.rotation();
    EXPECT_TRUE(near(before, {10, 0, 3}));  // +X turned 90 degrees about Y points to -Z, scaled by 2
    rider.detachToTop();
    EXPECT_TRUE(rider.isTopLevel());
    EXPECT_TRUE(near(rider.position(), before));
    // A quaternion and its negative describe the same rotation, so the sign of the product is
    // ignored.
    EXPECT_NEAR(std::abs(glm::dot(rider.rotation(), rotBefore)), 1.0f, 1e-5f);
    // The scale of 2 used to come from the parent. At the top there is no parent to supply it, so
    // it moves into the local scale.
    EXPECT_TRUE(near(rider.localScale(), glm::vec3(2.0f)));
}

TEST(Hierarchy, WorldPlacementFollowsEveryChangeAboveOrHere) {
    // The world placement is kept between reads; each case reads it first (so it is kept), makes
    // one change and compares with the placement worked out afresh from the local ones.
    struct Rig {
        // Members are built in the order they are declared, so the engine has to come before the
        // objects that it creates.
        Engine engine;
        SceneObject& bus = engine.createObject("bus");
        SceneObject& body = bus.createChild("body");
        SceneObject& seat = body.createChild("seat");
        SceneObject& stop = engine.createObject("stop");
        Rig() {
            bus.setLocalPosition({10, 0, 5});
            bus.setLocalEulerDegrees({0, 90, 0});
            body.setLocalPosition({0, 1, 2});
            body.setLocalScale(glm::vec3(2.0f));
            seat.setLocalPosition({1, 0, 0});
            stop.setLocalPosition({-4, 0, 0});
            stop.setLocalEulerDegrees({0, -30, 0});
        }
    };
    // Multiplies the local matrices from the object up to its top parent. It reads no kept world
    // placement, so it cannot repeat a stale value.
    const auto fresh = [](const SceneObject& o) {
        glm::mat4 m = o.localMatrix();
        for (const SceneObject* p = o.parent(); p; p = p->parent()) m = p->localMatrix() * m;
        return m;
    };
    struct Case {
        const char* what;
        // Plain function pointers are enough, because the changes reach everything they need
        // through the rig.
        void (*change)(Rig&);
    };
    const Case cases[] = {
        {"the top object moved", [](Rig& r) { r.bus.setLocalPosition({0, 0, -7}); }},
        {"the top object turned", [](Rig& r) { r.bus.setLocalEulerDegrees({0, 45, 10}); }},
        {"the middle object scaled", [](Rig& r) { r.body.setLocalScale({1, 3, 1}); }},
        {"the middle object placed in the world", [](Rig& r) { r.body.setPosition({3, 3, 3}); }},
        {"the middle object turned in the world", [](Rig& r) { r.body.setRotation(glm::quat(0.8f, 0, 0.6f, 0)); }},
        {"the object itself moved", [](Rig& r) { r.seat.setLocalPosition({0, 0, 4}); }},
        {"reparented keeping its place", [](Rig& r) { r.seat.setParent(&r.stop); }},
        {"reparented keeping its local placement", [](Rig& r) { r.seat.setParent(&r.stop, false); }},
        {"its parent reparented", [](Rig& r) { r.body.setParent(&r.stop, false); }},
        {"detached to the top", [](Rig& r) { r.seat.detachToTop(); }},
        {"its parent detached, then moved", [](Rig& r) {
             // In this case the seat is read again after the detaching, so its placement is kept
             // once more and the move that follows has to make it stale a second time.
             r.body.detachToTop();
             (void)r.seat.position();
             r.body.setLocalPosition({0, 5, 0});
         }},
        {"kept across loads, then its new top moved", [](Rig& r) {
             // Being kept across loads makes the body a top object, so the seat must now follow
             // the body and no longer the bus.
             r.body.persistAcrossLoads();
             (void)r.seat.position();
             r.body.setLocalEulerDegrees({90, 0, 0});
         }},
    };
    for (const Case& c : cases) {
        // A new rig for each case, so one change cannot hide the effect of another.
        Rig r;
        // Reading the placements makes the objects keep them. Without this the check would pass
        // even if a change failed to mark them stale.
        for (SceneObject* o : {&r.bus, &r.body, &r.seat}) (void)o->worldMatrix();
        c.change(r);
        // The objects above the changed one are checked too, as a change must not disturb them.
        for (const SceneObject* o : {&r.bus, &r.body, &r.seat}) {
            const glm::mat4 want = fresh(*o);
            EXPECT_TRUE(near(o->position(), glm::vec3(want[3]))) << c.what << ": " << o->name();
            // The first three columns of the matrix are the object's axes multiplied by its scale,
            // so they are normalised before they are compared with plain directions.
            EXPECT_TRUE(near(o->right(), glm::normalize(glm::vec3(want[0])))) << c.what << ": " << o->name();
            EXPECT_TRUE(near(o->forward(), glm::normalize(glm::vec3(want[2])))) << c.what << ": " << o->name();
            // The second column is compared with its length left in, which checks the world scale
            // on y along with the direction.
            EXPECT_TRUE(near(o->lossyScale().y * o->up(), glm::vec3(want[1]))) << c.what << ": " << o->name();
        }
    }
}

TEST(Hierarchy, ReparentingUnderAHiddenParentHidesInHierarchyAndRefusesCycles) {
    Engine engine;
    SceneObject& a = engine.createObject("a");
    SceneObject& b = a.createChild("b");
    SceneObject& hidden = engine.createObject("hidden");
    hidden.setActive(false);
    b.setParent(&hidden);
    // The object's own switch is untouched by the move; it is hidden through its parent and would
    // show again with it.
    EXPECT_TRUE(b.activeSelf());
    EXPECT_FALSE(b.activeInHierarchy());
    engine::LogCapture log;
    // Accepting this would make a loop in which walking up through the parents never ends.
    hidden.setParent(&b);  // b is hidden's own child
    EXPECT_EQ(hidden.parent(), nullptr);
    // The capture began after the valid move, so the single line belongs to the refusal.
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(Tags, FindWithTagSeesOnlyShownObjects) {
    Engine engine;
    SceneObject& hiddenBus = engine.createObject("hidden bus");
    hiddenBus.setTag("Player");
    hiddenBus.setActive(false);
    EXPECT_EQ(engine.findWithTag("Player"), nullptr);
    SceneObject& shown = engine.createObject("parent").createChild("bus");
    // The tag is set on a child, so the search has to go below the top objects.
    shown.setTag("Player");
    EXPECT_EQ(engine.findWithTag("Player"), &shown);
    hiddenBus.setActive(true);
    // Showing the first object is enough for it to be found again; the tag was kept while it was
    // hidden.
    EXPECT_EQ(engine.findAllWithTag("Player").size(), 2u);
}

TEST(Templates, InstantiateBuildsTheWholeObjectBeforeWakingIt) {
    std::vector<std::string> journal;
    Engine engine;
    engine.registerTemplate("Adsmanager", [&](SceneObject& o) {
        o.addComponent<Recorder>(journal, "first");
        // Recorded after a component was added but before the child exists. If adding a component
        // woke it straight away, "first.awake" would come before this entry.
        journal.push_back("built");
        o.createChild("child").addComponent<Recorder>(journal, "second");
    });
    SceneObject* made = engine.instantiate("Adsmanager");
    ASSERT_NE(made, nullptr);
    // The parent is woken and enabled completely before its child is woken.
    EXPECT_EQ(journal, (std::vector<std::string>{"built", "first.awake", "first.onEnable", "second.awake",
                                                 "second.onEnable"}));
    engine::LogCapture log;
    // An unknown name gives null and a log line, so callers have to check the result before using
    // it.
    EXPECT_EQ(engine.instantiate("Nothing"), nullptr);
    EXPECT_TRUE(log.contains("instantiate: no object template named Nothing"));
}

TEST(Templates, ATemplateMadeByAnotherTemplatesBuilderWakesWhenTheOuterOneIsDone) {
    std::vector<std::string> journal;
    Engine engine;
    engine.registerTemplate("inner", [&](SceneObject& o) { o.addComponent<Recorder>(journal, "inner"); });
    engine.registerTemplate("outer", [&](SceneObject& o) {
        o.addComponent<Recorder>(journal, "outer");
        // This runs while the outer object is still being built. The inner object is made now, but
        // its waking has to be put off.
        o.engine().instantiate("inner");
        journal.push_back("outer built");
    });
    engine.instantiate("outer");
    // Waking starts once the outer builder has returned, with the outer object first, although the
    // inner one was finished earlier.
    EXPECT_EQ(journal, (std::vector<std::string>{"outer built", "outer.awake", "outer.onEnable", "inner.awake",
                                                 "inner.onEnable"}));
}
