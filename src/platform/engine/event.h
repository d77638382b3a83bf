// Event<Args...>: a typed event with its list of subscribers, the one way components tell each
// other that something happened. A subscription is an RAII token: drop it and it is withdrawn.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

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

// Subscriptions held together and withdrawn together (at an owner's end, or when it switches off).
class Subscriptions {
public:
    void add(Subscription s) { list_.push_back(std::move(s)); }
    void clear() { list_.clear(); }
    size_t size() const { return list_.size(); }

private:
    std::vector<Subscription> list_;
};

template <class... Args>
class Event {
public:
    using Callback = std::function<void(const Args&...)>;

    Event() : slots_(std::make_shared<std::vector<std::shared_ptr<Slot>>>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Each call adds one more subscriber: the same handler subscribed twice is called twice.
    [[nodiscard]] Subscription subscribe(Callback callback) {
        auto slot = std::make_shared<Slot>(Slot{std::move(callback), true});
        slots_->push_back(slot);
        std::weak_ptr<std::vector<std::shared_ptr<Slot>>> weak = slots_;
        std::weak_ptr<Slot> weakSlot = slot;
        return Subscription(weak, [weak, weakSlot] {
            auto list = weak.lock();
            auto s = weakSlot.lock();
            if (!list || !s) return;
            s->live = false;
            std::erase(*list, s);
        });
    }

    size_t subscriberCount() const { return slots_->size(); }

    // Calls the subscribers in the order they subscribed. A handler may subscribe or withdraw
    // others: the ones withdrawn before their turn are skipped, new ones wait for the next raise.
    void raise(const Args&... args) const {
        const std::vector<std::shared_ptr<Slot>> snapshot = *slots_;
        for (const auto& s : snapshot)
            if (s->live) s->callback(args...);
    }

private:
    struct Slot {
        Callback callback;
        bool live;
    };
    std::shared_ptr<std::vector<std::shared_ptr<Slot>>> slots_;
};

}  // namespace engine
