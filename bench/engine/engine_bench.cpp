// Frame cost of the engine core: many shown objects with a trivial update, and many timed
// sequences asleep on timers (they must not be polled one by one).
#include <benchmark/benchmark.h>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace {
struct Ticker : engine::Component {
    int ticks = 0;
    void update() override { ++ticks; }
};

struct Sleeper : engine::Component {
    engine::Routine nap(double seconds) {
        for (;;) co_await engine::wait(seconds);
    }
    void start() override { startRoutine(nap(1000.0)); }
};

template <class C>
void fillScene(engine::Engine& engine, int count) {
    engine.setSceneTable({[count](engine::SceneObject& root) {
        for (int i = 0; i < count; ++i) root.createChild("o" + std::to_string(i)).addComponent<C>();
    }});
    engine.loadScene(0);
    engine.runFrame(1.0 / 60);  // starts
}

void BM_FrameWithShownObjects(benchmark::State& state) {
    engine::Engine engine;
    fillScene<Ticker>(engine, static_cast<int>(state.range(0)));
    for (auto _ : state) engine.runFrame(1.0 / 60);
    state.SetLabel("per frame");
}
BENCHMARK(BM_FrameWithShownObjects)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithSleepingSequences(benchmark::State& state) {
    engine::Engine engine;
    fillScene<Sleeper>(engine, static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(engine.scheduler().routineCount());
    for (auto _ : state) engine.runFrame(1.0 / 60);
    state.counters["sequences"] = static_cast<double>(engine.scheduler().routineCount());
}
BENCHMARK(BM_FrameWithSleepingSequences)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The sequences' own share: the scheduler pass with 10,000 sleepers and nothing due.
void BM_SchedulerPassWithSleepers(benchmark::State& state) {
    engine::Scheduler scheduler;
    auto nap = []() -> engine::Routine {
        for (;;) co_await engine::wait(1000.0);
    };
    int owner = 0;
    for (int i = 0; i < state.range(0); ++i) scheduler.start(nap(), &owner);
    double now = 0.0;
    std::int64_t frame = 0;
    for (auto _ : state) {
        now += 1.0 / 60;
        scheduler.beginFrame(++frame, now, now);
        scheduler.run();
    }
}
BENCHMARK(BM_SchedulerPassWithSleepers)->Arg(10000)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
