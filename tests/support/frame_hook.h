// FrameHook: runs a test's callback in the per-frame update, standing in for game code that
// writes to a component during a frame (a handler, the traffic code). Its place among the
// scene's objects decides whether it runs before or after the component it pokes.
#pragma once

#include <functional>

#include "engine/component.h"

namespace testsupport {

class FrameHook : public engine::Component {
public:
    std::function<void()> onUpdate;  // every frame until cleared
    bool once = false;               // clear it after one run

protected:
    void update() override {
        if (!onUpdate) return;
        onUpdate();
        if (once) onUpdate = nullptr;
    }
};

}  // namespace testsupport
