// A reference a builder forgot, named where the component starts: its class, its object's path and
// each missing field; a component with everything wired says nothing.
#include <gtest/gtest.h>

#include "engine/component.h"
#include "engine/log.h"
#include "engine/wiring.h"
#include "support/one_scene_engine.h"

namespace {

using engine::SceneObject;

struct Lamp : engine::Component {
    SceneObject* bulb = nullptr;
    SceneObject* socket = nullptr;
    SceneObject* chain = nullptr;
    void start() override {
        engine::requireWired(*this, {BUSGAME_WIRED(bulb), BUSGAME_WIRED(socket), BUSGAME_WIRED(chain)});
    }
};

// Builds "Street/Corner/Lamp" with the given fields wired and runs the frame that starts it.
void startLamp(bool bulb, bool socket, bool chain) {
    testsupport::OneSceneEngine e;
    e.loadScene([&](SceneObject& root) {
        SceneObject& object = root.createChild("Street").createChild("Corner").createChild("Lamp");
        auto& lamp = object.addComponent<Lamp>();
        if (bulb) lamp.bulb = &object;
        if (socket) lamp.socket = &object;
        if (chain) lamp.chain = &object;
    });
    e.frames(1);
}

TEST(WiringDeathTest, AComponentStartingWithAFieldMissingNamesItsClassPathAndFields) {
#ifdef BUSGAME_CHECK_WIRING
    EXPECT_DEATH(startLamp(true, false, true),
                 "wiring: \\(anonymous namespace\\)::Lamp on \"Street/Corner/Lamp\" starts with socket not wired: "
                 "its scene builder never set it");
    EXPECT_DEATH(startLamp(false, true, false), "Lamp on \"Street/Corner/Lamp\" starts with bulb, chain not wired: "
                                                "its scene builder never set them");
#else
    engine::LogCapture log;
    startLamp(true, false, true);
    EXPECT_EQ(log.count("wiring: (anonymous namespace)::Lamp on \"Street/Corner/Lamp\" starts with socket not wired: "
                        "its scene builder never set it"),
              1u);
#endif
}

TEST(Wiring, AComponentWithEveryFieldWiredStartsSilently) {
    engine::LogCapture log;
    startLamp(true, true, true);
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
