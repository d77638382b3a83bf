// The UI kit's pieces work as controls: a button clicks through its label, a slider follows a
// thumb along its whole track, a panel keeps presses from what lies behind it.
#include <gtest/gtest.h>

#include "content/ui_kit.h"
#include "core/scene_names.h"
#include "engine/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace k = game::content::ui;
using engine::PointerPhase;

TEST(UiKit, ButtonsSlidersAndPanelsAnswerAsTheyShould) {
    engine::Engine e;
    engine::ui::UiSystem ui(e);
    auto& root = e.createObject("screen");
    auto& canvas = k::canvas(root, "Canvas", k::layers::screen).object();

    int clicks = 0;
    auto clicked = k::button(canvas, "play", "PLAY", {.size = k::kButtonSize}).onClick.subscribe([&](engine::SceneObject&) { ++clicks; });
    ui.dispatch({{0, PointerPhase::Press, {640, 360}}, {0, PointerPhase::Release, {640, 360}}});
    EXPECT_EQ(clicks, 1);

    auto& s = k::slider(canvas, "music", {.anchor = k::anchors::bottomCentre, .position = {0, 100}, .size = {420, 64}});
    std::vector<float> heard;
    auto changed = s.onValueChanged.subscribe([&](float v) { heard.push_back(v); });
    // The track runs 22 units in from each end: from 452 to 828 on a 1280 × 720 screen.
    ui.dispatch({{1, PointerPhase::Press, {452 + 94, 100}}, {1, PointerPhase::Drag, {828, 125}},
                 {1, PointerPhase::Release, {828, 125}}});
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_NEAR(heard[0], 0.25f, 0.01f);
    EXPECT_EQ(heard[1], 1.0f);

    // A panel over the button takes the press; nothing reaches the button under it.
    auto& cover = k::element(canvas, "dialog", {.size = {600, 400}});
    k::panel(cover);
    ui.dispatch({{0, PointerPhase::Press, {640, 360}}, {0, PointerPhase::Release, {640, 360}}});
    EXPECT_EQ(clicks, 1);
}

TEST(UiKit, AButtonsLabelShrinksToKeepOffItsRoundedEnds) {
    engine::Engine e;
    auto& root = e.createObject("screen");
    auto& canvas = k::canvas(root, "Canvas", k::layers::screen).object();
    for (const char* text : {"MAIN MENU", "RESTART", "OK", "RESUME"}) {
        SCOPED_TRACE(text);
        auto& b = k::button(canvas, text, text, {.size = k::kButtonSize});
        const auto* label = b.object().findChild(game::names::child::buttonLabel)->getComponent<engine::ui::Text>();
        const glm::vec2 box = k::kButtonSize + label->object().getComponent<engine::ui::RectTransform>()->sizeDelta;
        const float size = label->fittedSize(box);
        const auto lines = label->layoutLines(box.x, size);
        ASSERT_EQ(lines.size(), 1u);
        // The rounded corners take 25 units at each end of a standard button.
        EXPECT_LE(lines[0].width, k::kButtonSize.x - 2 * 25.0f);
    }
}
