// PointerEventRelay: hands an element's pointer events (down, drag, up, click) with the pointer's
// screen position to whatever handlers were added, in the order they were added. The steering
// wheel listens to its image this way.
#pragma once

#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/ui/pointer.h"

namespace engine::ui {

enum class PointerEventType : std::uint8_t { PointerDown, Drag, PointerUp, Click };

class PointerEventRelay : public Component, public PointerHandler {
public:
    using Callback = std::function<void(const PointerEventData&)>;
    struct Entry {
        PointerEventType type;
        Callback callback;
    };
    std::vector<Entry> triggers;

    void add(PointerEventType type, Callback callback) { triggers.push_back({type, std::move(callback)}); }

    void pointerDown(const PointerEventData& e) override { fire(PointerEventType::PointerDown, e); }
    void drag(const PointerEventData& e) override { fire(PointerEventType::Drag, e); }
    void pointerUp(const PointerEventData& e) override { fire(PointerEventType::PointerUp, e); }
    void click(const PointerEventData& e) override { fire(PointerEventType::Click, e); }

private:
    void fire(PointerEventType type, const PointerEventData& e) {
        const auto copy = triggers;  // a handler may add more
        for (const Entry& t : copy)
            if (t.type == type && t.callback) t.callback(e);
    }
};

}  // namespace engine::ui
