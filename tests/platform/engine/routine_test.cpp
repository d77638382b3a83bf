// Timed sequences and delayed calls: which clock each wait follows, when steps run, what stops them.
#include <gtest/gtest.h>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/random.h"
#include "support/one_scene_engine.h"

using engine::Engine;
using engine::Routine;
using engine::SceneObject;

namespace {
using testsupport::kFrame;

// Exposes the protected sequence operations so tests can drive them.
struct Runner : engine::Component {
    using engine::Component::cancelInvoke;
    using engine::Component::invoke;
    using engine::Component::invokeRealtime;
    using engine::Component::isInvoking;
    using engine::Component::startRoutine;
    using engine::Component::stopAllRoutines;
};

struct RoutineFixture : ::testing::Test, testsupport::OneSceneEngine {
    // The object in the scene owns the component. Once a test has destroyed that object, this
    // pointer must not be used again.
    Runner* runner = nullptr;
    std::vector<std::string> steps;
    RoutineFixture() {
        loadScene([this](SceneObject& root) { runner = &root.createChild("runner").addComponent<Runner>(); });
    }
    // Both parameters are taken by value because a coroutine keeps its own copies of them across
    // waits. A reference to a temporary label would be dead by the time the second step reads it.
    Routine waits(engine::WaitFor w, std::string label) {
        steps.push_back(label + " begins");
        co_await w;
        steps.push_back(label + " ends");
    }
};
}  // namespace

TEST_F(RoutineFixture, FirstStepRunsAtOnceAndAWaitOfZeroResumesNextFrame) {
    // The body runs inside startRoutine up to its first wait, so the first entry is there before a
    // frame has passed.
    runner->startRoutine(waits(engine::wait(0), "zero"));
    EXPECT_EQ(steps, (std::vector<std::string>{"zero begins"}));
    frames(1);
    EXPECT_EQ(steps.size(), 2u);
}

TEST_F(RoutineFixture, ScaledWaitHoldsAtTimeScaleZeroAndRealTimeWaitDoesNot) {
    runner->startRoutine(waits(engine::wait(0.5), "scaled"));
    runner->startRoutine(waits(engine::waitRealtime(0.5), "real"));
    engine.time().timeScale = 0.0f;
    frames(120);  // two seconds of real time, none of game time
    // The real-time wait ended after half a second of the two, while the scaled one has not used
    // up any of its length.
    EXPECT_EQ(steps, (std::vector<std::string>{"scaled begins", "real begins", "real ends"}));
    engine.time().timeScale = 1.0f;
    frames(29);
    EXPECT_EQ(steps.size(), 3u) << "29 frames are less than 0.5 s";
    frames(1);
    EXPECT_EQ(steps.back(), "scaled ends") << "resumes in the first frame with 0.5 s passed";
}

TEST_F(RoutineFixture, SequenceStartedInAFrameDoesNotResumeInThatFrame) {
    struct Starter : engine::Component {
        RoutineFixture* f;
        bool done = false;
        void update() override {
            // Without this guard update would start a new sequence in each frame and the list of
            // steps would keep growing.
            if (done) return;
            done = true;
            startRoutine(f->waits(engine::wait(0), "from update"));
        }
    };
    SceneObject& o = engine.createObject("starter");
    // The pointer is set after the component was added, which is early enough because update first
    // runs in the next frame.
    o.addComponent<Starter>().f = this;
    frames(1);
    // The wait has length zero and is already due, yet it must not end in the frame that started
    // it, even though the sequence began during update.
    EXPECT_EQ(steps, (std::vector<std::string>{"from update begins"}));
    frames(1);
    EXPECT_EQ(steps.back(), "from update ends");
}

TEST_F(RoutineFixture, HidingOrDestroyingTheOwnerStopsItsSequences) {
    runner->startRoutine(waits(engine::wait(0.1), "hidden"));
    // Hiding the object ends its sequences for good; it does not pause them.
    runner->object().setActive(false);
    {
        engine::LogCapture log;
        // A refused sequence gives the id 0 and its body does not run at all, which is why
        // "refused begins" is missing from the steps below.
        EXPECT_EQ(runner->startRoutine(waits(engine::wait(0), "refused")), 0u);
        EXPECT_TRUE(log.contains("startRoutine: runner is hidden; the sequence does not run")) << "says what was misused";
    }
    runner->object().setActive(true);
    // 30 frames are 0.5 s, well past the 0.1 s wait, so a sequence revived by showing the object
    // again would have reached its end.
    frames(30);
    EXPECT_EQ(steps, (std::vector<std::string>{"hidden begins"}));
    // An empty routine has nothing to run and is answered with 0 as well.
    EXPECT_EQ(runner->startRoutine(Routine()), 0u);

    runner->startRoutine(waits(engine::wait(0.1), "destroyed"));
    // One counts the new sequence alone, which proves that the hidden one was removed and not just
    // left waiting.
    EXPECT_EQ(engine.scheduler().routineCount(), 1u);
    runner->object().destroy();
    frames(30);
    EXPECT_EQ(steps.back(), "destroyed begins");
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

TEST_F(RoutineFixture, SwitchingTheComponentOffKeepsItsSequencesRunning) {
    runner->startRoutine(waits(engine::wait(0.1), "off"));
    // This turns off the component while its object stays shown. Of the two, it is hiding the
    // object that stops sequences. Ten frames are about 0.17 s, enough for the wait of 0.1 s.
    runner->setEnabled(false);
    frames(10);
    EXPECT_EQ(steps.back(), "off ends");
}

TEST_F(RoutineFixture, StopAllEndsEveryRoutineOfTheComponentEvenFromInsideOne) {
    // The fixture goes in as a parameter and not as a capture: parameters are copied into the
    // coroutine, while captures stay in the lambda object and are lost with it.
    auto stopper = [](RoutineFixture* f) -> Routine {
        co_await engine::nextFrame();
        // This also stops the routine that is running right now. Its current step still goes on to
        // the next wait, and from there it is not resumed.
        f->runner->stopAllRoutines();
        f->steps.push_back("after stop, same step");
        co_await engine::nextFrame();
        f->steps.push_back("never");
    };
    runner->startRoutine(waits(engine::wait(1.0), "long"));
    runner->startRoutine(stopper(this));
    // Two seconds are twice the length of the long wait, so its missing end is due to the stop and
    // not to a run that was too short.
    frames(120);
    EXPECT_EQ(steps, (std::vector<std::string>{"long begins", "after stop, same step"}));
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

TEST_F(RoutineFixture, ARoutineStartedFromAnotherMayStopItsStarterMidStep) {
    auto inner = [](RoutineFixture* f) -> Routine {
        // The outer routine is on the call stack at this moment, so its coroutine must stay alive
        // until its step returns, even though it is already stopped.
        f->runner->stopAllRoutines();  // includes the outer routine, still inside its step
        f->steps.push_back("inner ran");
        co_return;
    };
    auto outer = [inner](RoutineFixture* f) -> Routine {
        // The inner routine runs to its end inside this call, which is why its entry comes before
        // the outer one's.
        f->runner->startRoutine(inner(f));
        f->steps.push_back("outer finishes its step");
        co_await engine::nextFrame();
        f->steps.push_back("never");
    };
    runner->startRoutine(outer(this));
    frames(3);
    EXPECT_EQ(steps, (std::vector<std::string>{"inner ran", "outer finishes its step"}));
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

TEST_F(RoutineFixture, ARoutineCanRestartAFreshCopyOfItself) {
    struct Looper : engine::Component {
        int rounds = 0;
        Routine round() {
            ++rounds;
            co_await engine::wait(0.25);
            // A new coroutine is started while the old one is still in its last step. The
            // scheduler therefore has to accept additions while it is resuming routines.
            startRoutine(round());
        }
        void start() override { startRoutine(round()); }
    };
    auto& l = engine.createObject("looper").addComponent<Looper>();
    // The first round starts in frame 1 and 0.25 s is 15 frames, so the following ones start in
    // frames 16, 31, 46 and 61, which makes five.
    frames(61);
    EXPECT_EQ(l.rounds, 5);  // 0, 0.25, 0.5, 0.75 and 1.0 s after its start in frame 1
    // Finished rounds must be removed, or the count would grow by one with each restart.
    EXPECT_EQ(engine.scheduler().routineCount(), 1u);
}

TEST_F(RoutineFixture, DelayedCallsRunOnceInScaledTimeAndCancelByName) {
    int loads = 0, others = 0;
    runner->invoke("LoadNextScene", 2.0f, [&] { ++loads; });
    runner->invoke("Other", 2.0f, [&] { ++others; });
    EXPECT_TRUE(runner->isInvoking("LoadNextScene"));
    // Cancelling goes by name, so the other call, asked for with the same delay, stays pending.
    runner->cancelInvoke("Other");
    EXPECT_FALSE(runner->isInvoking("Other"));
    engine.time().timeScale = 0.0f;
    // 300 frames are 5 s of real time but add nothing to game time, so the full 2 s are still to
    // come.
    frames(300);
    EXPECT_EQ(loads, 0) << "held while the time scale is 0";
    engine.time().timeScale = 1.0f;
    // 119 frames are just short of 2 s and the 120th completes them.
    frames(119);
    EXPECT_EQ(loads, 0);
    frames(1);
    EXPECT_EQ(loads, 1);
    frames(200);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(others, 0);
    // A call that has run is no longer pending, so its name is free again.
    EXPECT_FALSE(runner->isInvoking("LoadNextScene"));
}

TEST_F(RoutineFixture, RealTimeCallsRunWhilePausedAndCancelWithTheScaledOnes) {
    int real = 0, cancelled = 0;
    runner->invokeRealtime("closeOverlay", 1.5f, [&] { ++real; });
    runner->invokeRealtime("retry", 1.0f, [&] { ++cancelled; });
    runner->invoke("retry", 1.0f, [&] { ++cancelled; });
    runner->cancelInvoke("retry");  // by name, whichever clock it waits on
    engine.time().timeScale = 0.0f;
    // 89 frames are about 1.48 s; the next one reaches 1.5 s.
    frames(89);
    EXPECT_EQ(real, 0);
    frames(1);
    EXPECT_EQ(real, 1) << "the first frame with 1.5 s of real time passed";
    engine.time().timeScale = 1.0f;
    // Two more seconds with the scaled clock running again. The scaled retry would be due after 1
    // s, so its silence shows that it was cancelled and not merely held.
    frames(120);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(cancelled, 0);
}

TEST_F(RoutineFixture, DelaysCountFromTheFrameInWhichTheyWereAskedFor) {
    struct Asker : engine::Component {
        std::int64_t askedIn = 0, calledIn = 0, resumedIn = 0;
        engine::Routine sleeper() {
            co_await engine::wait(0.5);
            resumedIn = time().frameCount;
        }
        void update() override {
            // Zero means not asked yet, so the frame number also serves as the guard against
            // asking twice.
            if (askedIn) return;
            askedIn = time().frameCount;
            invoke("LoadNextScene", 0.5f, [this] { calledIn = time().frameCount; });
            startRoutine(sleeper());
        }
    };
    // Frames are run first so that the asker does not start at frame 0, where a delay counted from
    // the start of the run would look the same as one counted from the asking frame.
    frames(10);
    auto& a = engine.createObject("asker").addComponent<Asker>();
    frames(60);
    // 30 frames of 1/60 s make the 0.5 s, counted from the asking frame's own time.
    EXPECT_EQ(a.calledIn, a.askedIn + 30);
    EXPECT_EQ(a.resumedIn, a.askedIn + 30);
}

TEST_F(RoutineFixture, ZeroDelayCallRunsAfterTheCurrentHandlerHasReturned) {
    std::vector<std::string> order;
    // Even with no delay the call is queued for a frame and not made on the spot, so code that
    // follows invoke can rely on finishing first.
    runner->invoke("later", 0.0f, [&] { order.push_back("call"); });
    order.push_back("handler returns");
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"handler returns", "call"}));
}

TEST_F(RoutineFixture, DelayedCallsOfADestroyedComponentNeverRun) {
    int calls = 0;
    runner->invoke("x", 0.1f, [&] { ++calls; });
    runner->object().destroy();
    // The call was due after 6 frames; 30 leave ample room for it to show up if destroying the
    // object had not dropped it.
    frames(30);
    EXPECT_EQ(calls, 0);
}

// Many sequences with random waits on both clocks while the time scale jumps between 0, 0.5 and 1:
// each wait must end in the first later frame whose clock has moved on by at least its length.
TEST_F(RoutineFixture, EveryWaitEndsInTheFirstFrameItsClockAllows) {
    struct Wait {
        bool real;
        double seconds;
        // Frame numbers, filled in by the routine. An endedIn of 0 marks a wait that has not
        // ended.
        std::int64_t askedIn = 0, endedIn = 0;
    };
    // A fixed seed makes the plans and the time scales below the same on each run, so a failure
    // can be repeated.
    engine::Random rng(99);
    std::vector<std::vector<Wait>> plans(120);
    // About one wait in three uses the real clock. Lengths are eighths of a second from 0 to
    // 0.875, and about three in four get 0.01 added so they do not fall on a round value: a draw
    // of 3 gives 0.375 or 0.385.
    for (auto& plan : plans)
        for (int i = 0; i < 4; ++i)
            plan.push_back({rng.range(0, 3) == 0, rng.range(0, 8) * 0.125 + (rng.range(0, 4) == 0 ? 0.0 : 0.01)});
    auto follow = [](RoutineFixture* f, std::vector<Wait>* plan) -> Routine {
        for (Wait& w : *plan) {
            w.askedIn = f->engine.time().frameCount;
            co_await (w.real ? engine::waitRealtime(w.seconds) : engine::wait(w.seconds));
            w.endedIn = f->engine.time().frameCount;
        }
    };
    // Entry 0 is the clock before the first frame, and each frame adds one entry, so a frame
    // number can be used directly as the index.
    std::vector<double> scaledAt{engine.time().time}, realAt{engine.time().unscaledTime};  // by frame
    // The routines keep pointers into these plans, so neither the outer list nor a plan may grow
    // once they have started.
    for (auto& plan : plans) runner->startRoutine(follow(this, &plan));
    const float scales[] = {0.0f, 0.5f, 1.0f};
    for (int frame = 1; frame <= 900; ++frame) {
        // Set before the frame runs, so it governs that frame's step of the scaled clock.
        engine.time().timeScale = scales[rng.range(0, 3)];
        engine.runFrame(kFrame);
        scaledAt.push_back(engine.time().time);
        realAt.push_back(engine.time().unscaledTime);
    }
    size_t ended = 0;
    for (const auto& plan : plans)
        for (const Wait& w : plan) {
            if (w.endedIn == 0) continue;  // still waiting when the run ended
            ++ended;
            const auto& clock = w.real ? realAt : scaledAt;
            const double from = clock[static_cast<size_t>(w.askedIn)];
            // The search starts one frame later because even a wait of zero must not end in its
            // own frame. A real wait of 0.125 s ends 8 frames on, since 7 frames are about 0.117
            // s. The small allowance absorbs rounding in the summed clock.
            std::int64_t expected = w.askedIn + 1;
            while (clock[static_cast<size_t>(expected)] < from + w.seconds - 1e-7) ++expected;
            ASSERT_EQ(w.endedIn, expected) << (w.real ? "real " : "scaled ") << w.seconds << " s asked in frame "
                                           << w.askedIn;
        }
    // Unfinished waits are skipped above, so this makes sure that more than 360 of the 480 were
    // really compared.
    EXPECT_GT(ended, plans.size() * 3) << "most waits came to an end";
}
