// Pointers through the UI system: what is hit, what each pointer holds, what buttons, sliders and
// relays hear and with which positions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/pointer_event_relay.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

using engine::PointerPhase;
using engine::SceneObject;
using engine::ui::Button;
using engine::ui::Image;
using engine::ui::PointerEventData;
using engine::ui::PointerEventRelay;
using engine::ui::Slider;

namespace {
// Records what a button hears, with the scene object each handler got.
struct ButtonLog {
    std::vector<std::string> lines;
    engine::Subscriptions held;
    void watch(Button& b) {
        held.add(b.onPointerDown.subscribe([this](SceneObject& o) { lines.push_back(o.name() + " down"); }));
        held.add(b.onPointerUp.subscribe([this](SceneObject& o) { lines.push_back(o.name() + " up"); }));
        held.add(b.onClick.subscribe([this](SceneObject& o) { lines.push_back(o.name() + " click"); }));
    }
};
}  // namespace

TEST(HitTest, PicksTheFrontElement) {
    uitest::UiFixture f;
    Image& back = f.image("back", {100, 100}, {100, 100});
    Image& front = f.image("front", {120, 100}, {100, 100});  // later sibling: drawn over back
    Image& child = f.image("child", {0, 0}, {20, 20}, &back.object());
    EXPECT_EQ(f.ui.raycast({130, 100}), &front);  // where both overlap, the later sibling
    EXPECT_EQ(f.ui.raycast({60, 100}), &back);    // only back there
    EXPECT_EQ(f.ui.raycast({0, 0}), nullptr);
    // A child is in front of its parent but behind the parent's later siblings.
    EXPECT_EQ(f.ui.raycast({55, 55}), &child);

    // Passing through: not a raycast target, hidden, or switched off.
    front.raycastTarget = false;
    EXPECT_EQ(f.ui.raycast({130, 100}), &back);
    front.raycastTarget = true;
    front.object().setActive(false);
    EXPECT_EQ(f.ui.raycast({130, 100}), &back);
    front.object().setActive(true);

    // A canvas of higher sort order is in front of everything on a lower one.
    auto& overlayObject = f.engine.createObject("overlay");
    overlayObject.addComponent<engine::ui::Canvas>().sortOrder = 5;
    Image& popup = f.image("popup", {100, 100}, {300, 300}, &overlayObject);
    EXPECT_EQ(f.ui.raycast({130, 100}), &popup);

    // A round widget takes hits only inside its circle.
    popup.object().setActive(false);
    Image& wheel = f.image("wheel", {600, 300}, {200, 200});
    wheel.hitShape = engine::ui::HitShape::Ellipse;
    EXPECT_EQ(f.ui.raycast({690, 300}), &wheel);
    EXPECT_EQ(f.ui.raycast({690, 390}), nullptr);  // the square's corner, outside the circle
}

TEST(Buttons, PressLookAndHandlersWithTheButtonsObject) {
    uitest::UiFixture f;
    ButtonLog log;
    Button& b = f.button("horn", {100, 100}, {80, 80});
    log.watch(b);
    f.press(0, {100, 100});
    EXPECT_EQ(b.object().localScale(), glm::vec3(0.8f));
    EXPECT_TRUE(b.pressed());
    EXPECT_EQ(b.targetGraphic->tint, b.pressedTint);
    f.release(0, {100, 100});
    EXPECT_EQ(b.object().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(b.targetGraphic->tint, glm::vec4(1.0f));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"horn down", "horn up", "horn click"}));

    // Dragged off before letting go: the release still arrives, the click does not.
    log.lines.clear();
    f.press(0, {100, 100});
    f.drag(0, {400, 400});
    f.release(0, {400, 400});
    EXPECT_EQ(log.lines, (std::vector<std::string>{"horn down", "horn up"}));
    EXPECT_EQ(b.object().localScale(), glm::vec3(1.0f));

    // Not interactable: it blocks the pointer and answers nothing.
    log.lines.clear();
    b.setInteractable(false);
    f.press(0, {100, 100});
    f.release(0, {100, 100});
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(b.object().localScale(), glm::vec3(1.0f));
}

TEST(Buttons, LabelsOnAButtonDoNotTakeItsPresses) {
    uitest::UiFixture f;
    ButtonLog log;
    Button& b = f.button("play", {300, 300}, {200, 80});
    log.watch(b);
    auto& label = f.element("label", {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 80}, &b.object());
    label.addComponent<engine::ui::Text>().setText("PLAY");
    // An icon image on the button is a target, but the press goes up to the button.
    f.image("icon", {20, 40}, {30, 30}, &b.object());
    f.press(3, {300, 300});
    f.release(3, {300, 300});
    f.press(3, {220, 300});  // on the icon
    f.release(3, {220, 300});
    EXPECT_EQ(log.lines, (std::vector<std::string>{"play down", "play up", "play click", "play down", "play up",
                                                   "play click"}));
}

TEST(Pointers, TwoPointersHoldTwoButtonsAtOnce) {
    uitest::UiFixture f;
    ButtonLog log;
    Button& race = f.button("race", {1100, 100}, {120, 200});
    Button& left = f.button("left", {100, 100}, {120, 120});
    log.watch(race);
    log.watch(left);
    // Both fingers land in the same frame, then lift one at a time.
    f.ui.dispatch({{1, PointerPhase::Press, {1100, 100}}, {2, PointerPhase::Press, {100, 100}}});
    EXPECT_TRUE(race.pressed());
    EXPECT_TRUE(left.pressed());
    EXPECT_TRUE(f.ui.pointerOnUi(1));
    // The steering finger slides onto the accelerator: that changes nothing of what it holds.
    f.drag(2, {1100, 120});
    f.release(2, {1100, 120});
    EXPECT_TRUE(race.pressed());
    EXPECT_FALSE(left.pressed());
    f.release(1, {1100, 100});
    EXPECT_FALSE(race.pressed());
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"race down", "left down", "left up", "race up", "race click"}));
    EXPECT_FALSE(f.ui.pointerOnUi(1));
}

TEST(Pointers, AnElementHiddenWhileHeldOrPressedTwiceIsLetGo) {
    uitest::UiFixture f;
    ButtonLog log;
    Button& race = f.button("race", {1100, 100}, {120, 200});
    log.watch(race);
    f.press(1, {1100, 100});
    race.object().setActive(false);  // e.g. the controls hidden at a stop
    f.ui.dispatch({});
    EXPECT_EQ(log.lines, (std::vector<std::string>{"race down", "race up"}));
    EXPECT_EQ(race.object().localScale(), glm::vec3(1.0f));
    // The finger lifting later is not a second release.
    race.object().setActive(true);
    f.release(1, {1100, 100});
    EXPECT_EQ(log.lines.size(), 2u);

    // A press that never saw its release (the window lost the mouse) is let go by the next press.
    log.lines.clear();
    f.press(0, {1100, 100});
    f.press(0, {10, 10});
    EXPECT_EQ(log.lines, (std::vector<std::string>{"race down", "race up"}));
    EXPECT_FALSE(race.pressed());
}

TEST(Pointers, PressDragAndReleaseReachARelayWithPositions) {
    uitest::UiFixture f;
    Image& wheel = f.image("wheel", {300, 300}, {200, 200});
    auto& relay = wheel.object().addComponent<PointerEventRelay>();
    std::vector<std::pair<std::string, glm::vec2>> got;
    auto record = [&](const char* what) {
        return [&got, what](const PointerEventData& e) { got.push_back({what, e.position}); };
    };
    engine::Subscriptions held;
    held.add(relay.onPointerDown.subscribe(record("down")));
    held.add(relay.onDrag.subscribe(record("drag")));
    held.add(relay.onPointerUp.subscribe(record("up")));
    f.press(7, {300, 380});
    f.drag(7, {380, 300});
    f.drag(7, {900, 50});  // far outside the wheel: still its drag
    f.release(7, {910, 40});
    f.drag(7, {0, 0});     // after the release nothing more reaches it
    using P = std::pair<std::string, glm::vec2>;
    EXPECT_EQ(got, (std::vector<P>{{"down", {300, 380}}, {"drag", {380, 300}}, {"drag", {900, 50}}, {"up", {910, 40}}}));
}

TEST(Sliders, FireOnEveryChangeFromCodeAndFromDragging) {
    uitest::UiFixture f;
    auto& sliderObject = f.element("music", {0, 0}, {0, 0}, {100, 100}, {200, 40});
    auto& slider = sliderObject.addComponent<Slider>();
    sliderObject.addComponent<Image>();
    std::vector<float> heard;
    auto held = slider.onValueChanged.subscribe([&](float v) { heard.push_back(v); });
    slider.setValue(0.3f);
    slider.setValue(0.3f);  // no change, no call
    slider.setValue(2.0f);  // clamped to the maximum
    slider.setValueWithoutNotify(0.5f);
    EXPECT_EQ(heard, (std::vector<float>{0.3f, 1.0f}));
    EXPECT_EQ(slider.value(), 0.5f);

    // A press on the track jumps to the finger; every drag step is a change.
    heard.clear();
    f.press(0, {150, 120});  // a quarter along
    f.drag(0, {200, 120});
    f.drag(0, {400, 120});   // past the end: stays at 1
    f.drag(0, {500, 120});   // no change
    f.release(0, {500, 120});
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_NEAR(heard[0], 0.25f, 1e-5f);
    EXPECT_NEAR(heard[1], 0.5f, 1e-5f);
    EXPECT_EQ(heard[2], 1.0f);
}

TEST(Sliders, TheHandleFollowsTheValueAndIsDraggedWithoutJumping) {
    uitest::UiFixture f;
    auto& sliderObject = f.element("sound", {0, 0}, {0, 0}, {100, 100}, {200, 40});
    auto& slider = sliderObject.addComponent<Slider>();
    auto& area = f.element("area", {0, 0}, {0, 0}, {0, 0}, {200, 40}, &sliderObject);
    auto& handle = f.element("handle", {0, .5f}, {.5f, .5f}, {0, 0}, {30, 30}, &area);
    handle.addComponent<Image>();
    slider.handleRect = handle.getComponent<engine::ui::RectTransform>();
    slider.setValue(0.5f);
    EXPECT_EQ(handle.getComponent<engine::ui::RectTransform>()->anchorMin.x, 0.5f);
    // Taken 10 pixels right of the handle's centre and moved 20 more: the value moves by 20 only.
    f.press(0, {210, 120});
    EXPECT_FLOAT_EQ(slider.value(), 0.5f);
    f.drag(0, {230, 120});
    EXPECT_NEAR(slider.value(), 0.6f, 1e-5f);
}
