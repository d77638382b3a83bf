// The scheduler of timed sequences and delayed calls. Sleepers wait in timer queues ordered by
// deadline (one queue per clock), so a frame costs in proportion to what wakes, not to what waits.
#pragma once

#include <functional>
#include <queue>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/routine.h"

namespace engine {

class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the routine's first step at once (up to its first wait) and keeps it until it ends.
    RoutineId start(Routine routine, const void* owner);
    void stop(RoutineId id);
    void stopAllOf(const void* owner);
    size_t routineCount() const { return routines_.size(); }

    // A call "by name": runs once `delay` seconds of scaled time have passed (a delay of 0 runs it
    // after the current handler returns, in this frame's sequence phase or the next one).
    // Platform systems that are not components (the ad SDK, the review service) own calls too.
    void invoke(const void* owner, std::string name, double delay, std::function<void()> call);
    // The same on the real clock: it runs while the time scale is 0 (ads, store sheets, overlays).
    void invokeRealtime(const void* owner, std::string name, double delay, std::function<void()> call);
    void cancelInvoke(const void* owner, std::string_view name);
    void cancelAllInvokes(const void* owner);
    bool isInvoking(const void* owner, std::string_view name) const;

    // The frame loop tells the scheduler the frame and its clock readings before any handler runs,
    // so a wait or call made anywhere in the frame counts from this frame's time; what goes to
    // sleep in a frame wakes in a later one.
    void beginFrame(std::int64_t frame, double scaledNow, double realNow) {
        frame_ = frame;
        scaledNow_ = scaledNow;
        realNow_ = realNow;
    }
    // Resumes what is due now: routines waiting one frame, timers, calls.
    void run();

    // Called by the awaitables.
    void sleep(RoutineId id, Clock clock, double seconds);
    void sleepOneFrame(RoutineId id);

private:
    struct Sleeper {
        double deadline;
        std::uint64_t order;   // ties wake in the order they went to sleep
        std::uint64_t id;      // routine or call id
        std::int64_t frame;    // the frame in which it was queued
        bool operator>(const Sleeper& o) const {
            return deadline != o.deadline ? deadline > o.deadline : order > o.order;
        }
    };
    using TimerQueue = std::priority_queue<Sleeper, std::vector<Sleeper>, std::greater<Sleeper>>;

    struct RoutineEntry {
        Routine::Handle handle;
        const void* owner;
        bool stopRequested = false;
    };
    struct CallEntry {
        const void* owner;
        std::string name;
        std::function<void()> call;
    };

    void schedule(TimerQueue& queue, double now, const void* owner, std::string name, double delay,
                  std::function<void()> call);
    void resume(RoutineId id);
    void destroy(RoutineId id);
    void forget(std::unordered_map<const void*, std::vector<std::uint64_t>>& byOwner, const void* owner,
                std::uint64_t id);
    void drain(TimerQueue& queue, double now, bool calls);
    double clockNow(Clock c) const { return c == Clock::Scaled ? scaledNow_ : realNow_; }

    std::unordered_map<RoutineId, RoutineEntry> routines_;
    std::unordered_map<std::uint64_t, CallEntry> calls_;
    std::unordered_map<const void*, std::vector<std::uint64_t>> routinesByOwner_;
    std::unordered_map<const void*, std::vector<std::uint64_t>> callsByOwner_;
    TimerQueue scaledTimers_, realTimers_, scaledCalls_, realCalls_;
    std::vector<std::pair<RoutineId, std::int64_t>> nextFrame_;
    std::uint64_t nextId_ = 1;
    std::uint64_t order_ = 0;
    std::int64_t frame_ = 0;
    std::vector<RoutineId> running_;  // routines mid-step, innermost last (a step may start others)
    double scaledNow_ = 0.0, realNow_ = 0.0;
};

}  // namespace engine
