// The headless backend draws nothing and gathers nothing to draw, but gives the UI its screen size.
#include <gtest/gtest.h>

#include "backends/headless/headless_backend.h"
#include "engine/engine.h"
#include "engine/ui/ui_draw_list.h"

using namespace engine;

namespace {
// Runs two frames with the headless backend beside a UI source that counts how often it is asked
// for a draw list, which must be never.
struct CountingUi : EngineSystem, ui::UiDrawListSource {
    int builds = 0;
    ui::UiDrawList list;
    const ui::UiDrawList& buildDrawList(glm::ivec2) override {
        ++builds;
        return list;
    }
};
}  // namespace

TEST(HeadlessBackend, CountsFramesAndSetsTheScreenSizeWithoutLayingOutAFrame) {
    Engine engine;
    headless::HeadlessBackend backend({640, 480});
    CountingUi ui;
    engine.addSystem(&backend);
    engine.addSystem(&ui);
    engine.runFrame(headless::HeadlessBackend::kFrameSeconds);
    engine.runFrame(headless::HeadlessBackend::kFrameSeconds);
    EXPECT_EQ(backend.framesRendered(), 2);
    EXPECT_EQ(engine.input().screenSize, glm::ivec2(640, 480));
    EXPECT_EQ(ui.builds, 0);
    // Both systems are locals destroyed before the engine, so they are taken out first and it is
    // not left with pointers to dead objects.
    engine.removeSystem(&ui);
    engine.removeSystem(&backend);
}
