// PointerEventRelay: hands an element's pointer events (press, drag, release, click) with the
// pointer's screen position to its subscribers. The steering wheel listens to its image this way.
#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/ui/pointer.h"

namespace engine::ui {

class PointerEventRelay : public Component, public PointerHandler {
public:
    Event<PointerEventData> onPointerDown;
    Event<PointerEventData> onDrag;
    Event<PointerEventData> onPointerUp;
    Event<PointerEventData> onClick;

    void pointerDown(const PointerEventData& e) override { onPointerDown.raise(e); }
    void drag(const PointerEventData& e) override { onDrag.raise(e); }
    void pointerUp(const PointerEventData& e) override { onPointerUp.raise(e); }
    void click(const PointerEventData& e) override { onClick.raise(e); }
};

}  // namespace engine::ui
