// Timed sequences as C++20 coroutines. A component starts a Routine; inside it
//   co_await wait(0.5f);          // scaled game time: holds while the time scale is 0
//   co_await waitRealtime(1.5f);  // real time
//   co_await nextFrame();         // one frame
// Only the engine's Scheduler resumes routines; stopping one destroys its coroutine frame.
#pragma once

#include "engine/coroutine.h"
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class Scheduler;
using RoutineId = std::uint64_t;

enum class Clock { Scaled, Real };

class Routine {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        RoutineId id = 0;
        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        // Created suspended; Scheduler::start runs the first step at once.
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine over to whoever runs it.
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Awaitable: resume after `seconds` on `clock`; 0 or less resumes on the next frame.
struct WaitFor {
    double seconds;
    Clock clock;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

inline WaitFor wait(double seconds) { return {seconds, Clock::Scaled}; }
inline WaitFor waitRealtime(double seconds) { return {seconds, Clock::Real}; }
inline NextFrame nextFrame() { return {}; }

}  // namespace engine
