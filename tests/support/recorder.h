// A component that writes each lifecycle call into a shared journal, for order tests.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/scene_object.h"

namespace testsupport {

// Recorders given the same vector append to it through note(), so its entries show how their calls
// interleave across objects.
class Recorder : public engine::Component {
public:
    Recorder(std::vector<std::string>& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    // Read at each call, so a test can switch it midway; the other five calls are noted
    // regardless.
    bool recordFrames = true;  // update, fixedUpdate, lateUpdate

protected:
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void fixedUpdate() override {
        if (recordFrames) note("fixedUpdate");
    }
    void update() override {
        if (recordFrames) note("update");
    }
    void lateUpdate() override {
        if (recordFrames) note("lateUpdate");
    }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

private:
    // A recorder named "a" adds "a.awake" when it awakes.
    void note(const char* what) { journal_.push_back(name_ + "." + what); }
    // Held by reference, so the vector must outlive the component, whose onDestroy still writes to
    // it.
    std::vector<std::string>& journal_;
    std::string name_;
};

}  // namespace testsupport
