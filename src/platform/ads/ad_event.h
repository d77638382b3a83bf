// Event<Args...>: one SDK event with its list of subscribers. A subscription is an RAII token, so
// a component that drops its tokens is unsubscribed, and a token outliving the SDK does nothing.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine::ads {

class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<void> list, std::function<void()> remove)
        : list_(std::move(list)), remove_(std::move(remove)) {}
    Subscription(Subscription&& o) noexcept { *this = std::move(o); }
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            cancel();
            list_ = std::move(o.list_);
            remove_ = std::exchange(o.remove_, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { cancel(); }

    // Withdraws the subscription; safe to call twice and after the event is gone.
    void cancel() {
        if (remove_ && !list_.expired()) remove_();
        remove_ = {};
        list_.reset();
    }
    bool active() const { return remove_ && !list_.expired(); }

private:
    std::weak_ptr<void> list_;
    std::function<void()> remove_;
};

template <class... Args>
class Event {
public:
    using Callback = std::function<void(const Args&...)>;

    Event() : slots_(std::make_shared<std::vector<Slot>>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Each call adds one more subscriber, as the same handler subscribed twice is called twice.
    [[nodiscard]] Subscription subscribe(Callback callback) {
        const std::uint64_t id = nextId_++;
        slots_->push_back({id, std::make_shared<Callback>(std::move(callback))});
        std::weak_ptr<std::vector<Slot>> weak = slots_;
        return Subscription(weak, [weak, id] {
            if (auto list = weak.lock())
                std::erase_if(*list, [id](const Slot& s) { return s.id == id; });
        });
    }

    size_t subscriberCount() const { return slots_->size(); }

    // Calls the subscribers in the order they subscribed. A handler may subscribe or withdraw
    // others: the ones withdrawn before their turn are skipped, new ones wait for the next raise.
    void raise(const Args&... args) const {
        const std::vector<Slot> snapshot = *slots_;
        for (const Slot& s : snapshot) {
            const bool stillThere =
                std::any_of(slots_->begin(), slots_->end(), [&](const Slot& live) { return live.id == s.id; });
            if (stillThere) (*s.callback)(args...);
        }
    }

private:
    struct Slot {
        std::uint64_t id;
        std::shared_ptr<Callback> callback;
    };
    std::shared_ptr<std::vector<Slot>> slots_;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine::ads
