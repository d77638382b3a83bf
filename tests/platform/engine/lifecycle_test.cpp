// Component lifecycle: the order of calls, hidden objects and switched-off components, destroys.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/engine_system.h"
#include "support/one_scene_engine.h"
#include "support/recorder.h"

using engine::Engine;
using engine::SceneObject;
using testsupport::Recorder;
using Journal = std::vector<std::string>;

namespace {
constexpr double kFrame = 1.0 / 60.0;

struct EngineFixture : ::testing::Test {
    // Members are destroyed in reverse order of declaration, so this has to stay above the engine.
    // Placed below it, recorders reporting during teardown would write to a vector that is already
    // gone.
    Journal journal;  // outlives the engine, whose teardown still reports
    testsupport::OneSceneEngine world;
    // Refers into the member above and so must be declared after it.
    Engine& engine = world.engine;
    // A one-scene table whose builder the test fills in.
    void loadScene(std::function<void(SceneObject&)> build) { world.loadScene(std::move(build)); }
};
}  // namespace

TEST_F(EngineFixture, FirstFrameRunsAwakeEnableStartThenFixedUpdateLateInOrder) {
    loadScene([&](SceneObject& root) {
        root.createChild("a").addComponent<Recorder>(journal, "a");
        root.createChild("b").addComponent<Recorder>(journal, "b");
    });
    // Built scenes wake after the whole scene exists, object by object.
    EXPECT_EQ(journal, (Journal{"a.awake", "a.onEnable", "b.awake", "b.onEnable"}));
    // Drops the entries made while loading, so that the next comparison covers the frame alone.
    journal.clear();
    engine.time().timeScale = 1.0f;
    engine.runFrame(0.02);  // exactly one physics step
    // Each stage goes through both objects before the next stage begins, unlike waking, where
    // awake and onEnable come as a pair for each object.
    EXPECT_EQ(journal, (Journal{"a.start", "b.start", "a.fixedUpdate", "b.fixedUpdate", "a.update", "b.update",
                                "a.lateUpdate", "b.lateUpdate"}));
}

TEST_F(EngineFixture, HiddenObjectsAndSwitchedOffComponentsGetNoUpdates) {
    Recorder* hiddenChild = nullptr;
    Recorder* off = nullptr;
    loadScene([&](SceneObject& root) {
        SceneObject& parent = root.createChild("parent");
        // Hidden before the child is added, so the child is never visible, not even while the
        // scene is being built.
        parent.setActive(false);
        hiddenChild = &parent.createChild("child").addComponent<Recorder>(journal, "child");
        off = &root.createChild("off").addComponent<Recorder>(journal, "off");
        off->setEnabled(false);
    });
    // A switched-off component is still awoken; a hidden one is not.
    EXPECT_EQ(journal, (Journal{"off.awake"}));
    for (int i = 0; i < 3; ++i) engine.runFrame(kFrame);
    EXPECT_EQ(journal, (Journal{"off.awake"}));

    journal.clear();
    // The child's own flag was never touched; it was hidden through its parent. Showing the parent
    // wakes it within this call, before any frame runs.
    hiddenChild->object().parent()->setActive(true);
    EXPECT_EQ(journal, (Journal{"child.awake", "child.onEnable"}));
    journal.clear();
    // Silences the child's per-frame entries. The other recorder still writes its own, so only the
    // first three entries are compared below.
    hiddenChild->recordFrames = false;
    off->setEnabled(true);
    engine.runFrame(kFrame);
    EXPECT_EQ(journal[0], "off.onEnable");
    EXPECT_EQ(journal[1], "child.start");
    EXPECT_EQ(journal[2], "off.start");
}

TEST_F(EngineFixture, HidingSwitchesOffAndShowingSwitchesOnAgainWithoutSecondStart) {
    Recorder* r = nullptr;
    loadScene([&](SceneObject& root) { r = &root.createChild("a").addComponent<Recorder>(journal, "a"); });
    r->recordFrames = false;
    // Uses up the one start call, so that a second one after hiding and showing would appear in
    // the journal.
    engine.runFrame(kFrame);
    journal.clear();
    r->object().setActive(false);
    r->object().setActive(true);
    engine.runFrame(kFrame);
    EXPECT_EQ(journal, (Journal{"a.onDisable", "a.onEnable"}));
}

TEST_F(EngineFixture, DestroyTakesEffectAtTheEndOfTheFrame) {
    struct SelfDestroyer : engine::Component {
        Journal* journal;
        void update() override {
            object().destroy();
            // Reads the object's name after asking for its destruction, which works because the
            // object lives until the end of the frame.
            journal->push_back(object().name() + " still here");
        }
    };
    Recorder* child = nullptr;
    loadScene([&](SceneObject& root) {
        SceneObject& doomed = root.createChild("doomed");
        // The pointer has no value until this assignment. That is early enough, since update()
        // first runs in a frame.
        doomed.addComponent<SelfDestroyer>().journal = &journal;
        child = &doomed.createChild("child").addComponent<Recorder>(journal, "child");
    });
    child->recordFrames = false;
    // The handle is taken while the object lives. After the frame it must test false rather than
    // keep pointing at a destroyed object.
    engine::Handle<SceneObject> handle(&engine.sceneRoot().child(0));
    journal.clear();
    engine.runFrame(kFrame);
    // The child never asked to be destroyed; it goes with its parent, after the update of the same
    // frame, and is disabled before it is destroyed.
    EXPECT_EQ(journal, (Journal{"child.start", "doomed still here", "child.onDisable", "child.onDestroy"}));
    EXPECT_FALSE(handle);
    EXPECT_EQ(engine.sceneRoot().childCount(), 0u);
}

TEST_F(EngineFixture, ComponentAddedAtRunTimeWakesAtOnceAndStartsBeforeItsFirstUpdate) {
    loadScene([](SceneObject&) {});
    // This frame also banks time for the physics step expected below. One frame of 1/60 s is
    // shorter than a 0.02 s step, but two make 0.033 s, so the next frame has a step to run.
    engine.runFrame(kFrame);
    SceneObject& o = engine.createObject("late");
    o.addComponent<Recorder>(journal, "late");
    EXPECT_EQ(journal, (Journal{"late.awake", "late.onEnable"}));
    journal.clear();
    engine.runFrame(kFrame);
    ASSERT_GE(journal.size(), 3u);
    EXPECT_EQ(journal[0], "late.start");
    EXPECT_EQ(journal[1], "late.fixedUpdate");
    EXPECT_EQ(journal[2], "late.update");
}

TEST_F(EngineFixture, FixedStepsFollowScaledTime) {
    struct Counter : engine::Component {
        int steps = 0, frames = 0;
        void fixedUpdate() override { ++steps; }
        void update() override { ++frames; }
    };
    Counter* c = nullptr;
    loadScene([&](SceneObject& root) { c = &root.createChild("c").addComponent<Counter>(); });
    struct Case {
        float scale;
        int frames;
        int expectedSteps;
    };
    // 60 frames of 1/60 s are one second: 50 steps of 0.02 s at full speed.
    for (Case k : {Case{1.0f, 60, 50}, Case{0.5f, 60, 25}, Case{0.0f, 60, 0}}) {
        // Only the counters are reset, not time left over in the engine. Each case therefore
        // covers a whole number of steps: at half speed, 60 frames are 0.5 s, or 25 steps of 0.02
        // s.
        c->steps = c->frames = 0;
        engine.time().timeScale = k.scale;
        for (int i = 0; i < k.frames; ++i) engine.runFrame(kFrame);
        EXPECT_EQ(c->steps, k.expectedSteps) << "time scale " << k.scale;
        EXPECT_EQ(c->frames, k.frames) << "per-frame work runs at any time scale";
    }
    // A long frame counts as the cap, not as seconds of catch-up steps.
    engine.time().timeScale = 1.0f;
    c->steps = 0;
    engine.runFrame(5.0);
    // Without the cap, 5 s would mean 250 steps. The extra one allows for time left over from
    // earlier frames.
    EXPECT_LE(c->steps, static_cast<int>(engine.time().maximumDeltaTime / 0.02f) + 1);
    EXPECT_FLOAT_EQ(engine.time().deltaTime, engine.time().maximumDeltaTime);
}

namespace {
// Has one step of a frame only; the engine stops asking it for the others.
struct LateOnly : engine::Component {
    // Points at a local of the test, which is gone before the fixture's engine is torn down. Only
    // lateUpdate writes through it, and that runs only in frames.
    int* lates;
    explicit LateOnly(int* counter) : lates(counter) {}
    void lateUpdate() override { ++*lates; }
};
// Overrides nothing, so it takes up a place among the components without having a step to run.
struct Quiet : engine::Component {};
}  // namespace

TEST_F(EngineFixture, StepsAComponentHasKeepComingAsOthersComeAndGo) {
    int lates = 0;
    std::vector<SceneObject*> quiet;
    Recorder* recorder = nullptr;
    loadScene([&](SceneObject& root) {
        // The quiet objects come first, so removing some of them shifts the places of the two
        // components being watched.
        for (int i = 0; i < 5; ++i) quiet.push_back(&root.createChild("q" + std::to_string(i)));
        for (SceneObject* q : quiet) q->addComponent<Quiet>();
        root.createChild("late").addComponent<LateOnly>(&lates);
        recorder = &root.createChild("r").addComponent<Recorder>(journal, "r");
    });
    engine.runFrame(0.02);
    ASSERT_EQ(lates, 1);
    // Holes open before both of them, and the list closes up at the end of the frame.
    quiet[1]->destroy();
    // One is destroyed and another hidden, so both ways of dropping out of the updates are
    // covered.
    quiet[3]->setActive(false);
    // The holes are there during this frame. The journal is cleared after it, so the frame that
    // follows shows the list once closed up.
    engine.runFrame(0.02);
    journal.clear();
    engine.runFrame(0.02);
    // One call for each of the three frames: none was lost when the list moved and none was
    // doubled.
    EXPECT_EQ(lates, 3);
    EXPECT_EQ(journal, (Journal{"r.fixedUpdate", "r.update", "r.lateUpdate"}));
    // Off and on again, a component has every step it has again.
    recorder->setEnabled(false);
    recorder->setEnabled(true);
    // Removes the onDisable and onEnable entries that the two switches have just written.
    journal.clear();
    engine.runFrame(0.02);
    EXPECT_EQ(journal, (Journal{"r.fixedUpdate", "r.update", "r.lateUpdate"}));
}

TEST_F(EngineFixture, ASystemRemovedIsNoLongerFound) {
    struct Probe : engine::EngineSystem {};
    // Belongs to the test and dies before the fixture's engine does, while the engine is handed
    // only its address. It has to be removed before the test ends.
    Probe probe;
    EXPECT_EQ(engine.findSystem<Probe>(), nullptr);
    engine.addSystem(&probe);
    EXPECT_EQ(engine.findSystem<Probe>(), &probe);
    engine.removeSystem(&probe);
    EXPECT_EQ(engine.findSystem<Probe>(), nullptr);
}
