// Timer queues for sequences and delayed calls. Stopped sleepers stay in the queues and are
// skipped when they come up: cancelling costs nothing per frame.
#include "engine/scheduler.h"

#include <algorithm>

namespace engine {
namespace {
// Clocks advance in float frame steps; a deadline this close counts as reached.
constexpr double kClockEpsilon = 1e-7;
}  // namespace

// The queue gets the routine's id, not its handle, so a sleeper left behind by a stopped routine
// ends in a failed lookup in resume() instead of touching a destroyed frame.
void WaitFor::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->sleep(h.promise().id, clock, seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const { h.promise().scheduler->sleepOneFrame(h.promise().id); }

Scheduler::~Scheduler() {
    for (auto& [id, entry] : routines_) entry.handle.destroy();
}

// Takes over the coroutine frame. An empty routine gives 0, which is no real id because nextId_
// starts at 1. The promise is filled in before the first step, since waits read the scheduler and
// id from it. The routine may already have ended when its id is returned.
RoutineId Scheduler::start(Routine routine, const void* owner) {
    Routine::Handle h = routine.release();
    if (!h) return 0;
    const RoutineId id = nextId_++;
    h.promise().scheduler = this;
    h.promise().id = id;
    routines_.emplace(id, RoutineEntry{h, owner});
    routinesByOwner_[owner].push_back(id);
    resume(id);
    return id;
}

void Scheduler::resume(RoutineId id) {
    auto it = routines_.find(id);
    if (it == routines_.end()) return;
    // While the id is on running_, destroy() only marks the entry, so the second lookup still
    // finds it. That lookup is needed because an insertion can rehash the map and invalidate `it`.
    running_.push_back(id);
    it->second.handle.resume();
    running_.pop_back();
    it = routines_.find(id);  // the step may have started other routines
    if (it->second.stopRequested || it->second.handle.done()) destroy(id);
}

void Scheduler::destroy(RoutineId id) {
    auto it = routines_.find(id);
    if (it == routines_.end()) return;
    // Destroying a coroutine that is not suspended is undefined behaviour. The whole stack is
    // searched, not just its last id: if A starts B and B stops A, A is still mid-step, and
    // resume() destroys it once that step returns.
    if (std::find(running_.begin(), running_.end(), id) != running_.end()) {
        // A routine that stops itself (or hides its owner) finishes its step first.
        it->second.stopRequested = true;
        return;
    }
    it->second.handle.destroy();
    const void* owner = it->second.owner;
    routines_.erase(it);
    forget(routinesByOwner_, owner, id);
}

void Scheduler::forget(std::unordered_map<const void*, std::vector<std::uint64_t>>& byOwner, const void* owner,
                       std::uint64_t id) {
    auto o = byOwner.find(owner);
    if (o == byOwner.end()) return;
    auto& ids = o->second;
    auto pos = std::find(ids.begin(), ids.end(), id);
    // The last id fills the gap, so the list does not keep starting order.
    if (pos != ids.end()) {
        *pos = ids.back();
        ids.pop_back();
    }
    if (ids.empty()) byOwner.erase(o);
}

void Scheduler::stop(RoutineId id) { destroy(id); }

void Scheduler::stopAllOf(const void* owner) {
    auto o = routinesByOwner_.find(owner);
    if (o == routinesByOwner_.end()) return;
    // A copy, because destroy() goes through forget(), which shrinks this list and erases it with
    // its last id.
    const std::vector<std::uint64_t> ids = o->second;
    for (RoutineId id : ids) destroy(id);
}

void Scheduler::sleep(RoutineId id, Clock clock, double seconds) {
    // A zero or negative wait still gives up one frame, whichever clock was asked for.
    if (seconds <= 0.0) {
        sleepOneFrame(id);
        return;
    }
    auto& queue = clock == Clock::Scaled ? scaledTimers_ : realTimers_;
    queue.push({clockNow(clock) + seconds, order_++, id, frame_});
}

void Scheduler::sleepOneFrame(RoutineId id) { nextFrame_.emplace_back(id, frame_); }

void Scheduler::schedule(TimerQueue& queue, double now, const void* owner, std::string name, double delay,
                         std::function<void()> call) {
    const std::uint64_t id = nextId_++;
    calls_.emplace(id, CallEntry{owner, std::move(name), std::move(call)});
    callsByOwner_[owner].push_back(id);
    queue.push({now + std::max(0.0, delay), order_++, id, frame_});
}

void Scheduler::invoke(const void* owner, std::string name, double delay, std::function<void()> call) {
    schedule(scaledCalls_, scaledNow_, owner, std::move(name), delay, std::move(call));
}

void Scheduler::invokeRealtime(const void* owner, std::string name, double delay, std::function<void()> call) {
    schedule(realCalls_, realNow_, owner, std::move(name), delay, std::move(call));
}

void Scheduler::cancelInvoke(const void* owner, std::string_view name) {
    auto o = callsByOwner_.find(owner);
    if (o == callsByOwner_.end()) return;
    const std::vector<std::uint64_t> ids = o->second;
    for (std::uint64_t id : ids) {
        auto c = calls_.find(id);
        if (c != calls_.end() && c->second.name == name) {
            calls_.erase(c);
            forget(callsByOwner_, owner, id);
        }
    }
}

void Scheduler::cancelAllInvokes(const void* owner) {
    auto o = callsByOwner_.find(owner);
    if (o == callsByOwner_.end()) return;
    for (std::uint64_t id : o->second) calls_.erase(id);
    callsByOwner_.erase(o);
}

bool Scheduler::isInvoking(const void* owner, std::string_view name) const {
    auto o = callsByOwner_.find(owner);
    if (o == callsByOwner_.end()) return false;
    return std::any_of(o->second.begin(), o->second.end(), [&](std::uint64_t id) {
        auto c = calls_.find(id);
        return c != calls_.end() && c->second.name == name;
    });
}

void Scheduler::drain(TimerQueue& queue, double now, bool calls) {
    std::vector<Sleeper> later;  // queued in this frame: they wait for the next one
    // With now = 2.99999995 a deadline of 3.0 is due, since 3.0 <= 3.00000005.
    while (!queue.empty() && queue.top().deadline <= now + kClockEpsilon) {
        Sleeper s = queue.top();
        queue.pop();
        // A call that schedules itself again with delay 0 at now = 10 gets deadline 10, already
        // due. Its frame stamp equals frame_, so it is set aside; pushing it straight back would
        // keep this loop from ending.
        if (s.frame == frame_) {
            later.push_back(s);
            continue;
        }
        if (!calls) {
            resume(s.id);
            continue;
        }
        auto c = calls_.find(s.id);
        if (c == calls_.end()) continue;  // cancelled
        // The call is moved out and its entry removed before it runs, so it can schedule or cancel
        // under its own name without destroying the function being executed.
        std::function<void()> call = std::move(c->second.call);
        const void* owner = c->second.owner;
        calls_.erase(c);
        forget(callsByOwner_, owner, s.id);
        call();
    }
    for (const Sleeper& s : later) queue.push(s);
}

void Scheduler::run() {
    std::vector<std::pair<RoutineId, std::int64_t>> waiting;
    // Resumed routines that wait again append to nextFrame_; the swap keeps them out of the vector
    // being walked.
    waiting.swap(nextFrame_);
    for (auto [id, queuedIn] : waiting) {
        if (queuedIn == frame_) nextFrame_.emplace_back(id, queuedIn);
        else resume(id);
    }
    drain(scaledTimers_, scaledNow_, false);
    drain(realTimers_, realNow_, false);
    drain(scaledCalls_, scaledNow_, true);
    drain(realCalls_, realNow_, true);
}

}  // namespace engine

