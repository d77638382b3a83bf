// UiEvent: a list of typed handlers a control calls (a button's click, a slider's change).
// Handlers added or cleared while it fires take effect from the next firing.
#pragma once

#include <functional>
#include <vector>

namespace engine::ui {

template <class... Args>
class UiEvent {
public:
    using Handler = std::function<void(Args...)>;
    void add(Handler h) { handlers_.push_back(std::move(h)); }
    void clear() { handlers_.clear(); }
    size_t size() const { return handlers_.size(); }
    bool empty() const { return handlers_.empty(); }
    void invoke(Args... args) const {
        const auto copy = handlers_;
        for (const auto& h : copy)
            if (h) h(args...);
    }

private:
    std::vector<Handler> handlers_;
};

}  // namespace engine::ui
