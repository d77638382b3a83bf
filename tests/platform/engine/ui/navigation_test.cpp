// Menus without a pointer: arrow keys (a controller's D-pad) move the focus, Return presses.
#include <gtest/gtest.h>

#include "engine/ui/slider.h"
#include "ui_fixture.h"

using engine::Key;
using engine::ui::Button;
using engine::ui::Image;
using engine::ui::Slider;

namespace {
// A menu of three buttons in a row and one below the middle one, on a navigable canvas.
struct Menu : uitest::UiFixture {
    Button* left = nullptr;
    Button* middle = nullptr;
    Button* right = nullptr;
    Button* below = nullptr;
    std::vector<std::string> clicks;
    engine::Subscriptions held;

    Menu() {
        canvas->navigable = true;
        left = &button("left", {340, 400}, {200, 80});
        middle = &button("middle", {640, 400}, {200, 80});
        right = &button("right", {940, 400}, {200, 80});
        below = &button("below", {640, 250}, {200, 80});
        for (Button* b : {left, middle, right, below})
            held.add(b->onClick.subscribe([this](engine::SceneObject& o) { clicks.push_back(o.name()); }));
    }
    // One frame's key going down, as the window backend would report it.
    void key(Key k) {
        engine.input().beginFrame();
        engine.input().setKey(k, true);
        ui.navigate(engine.input());
        engine.input().beginFrame();
        engine.input().setKey(k, false);
        ui.navigate(engine.input());
    }
    std::string focusedName() {
        auto* c = ui.navigation().focused();
        return c ? c->object().name() : "";
    }
};
}  // namespace

TEST(UiNavigation, ArrowsMoveTheFocusToTheNearestControlThatWay) {
    Menu m;
    EXPECT_EQ(m.focusedName(), "");
    struct Step {
        Key key;
        const char* focused;
    };
    const Step steps[] = {
        {Key::Down, "left"},     // nothing focused yet: the top-left control
        {Key::Right, "middle"},
        {Key::Right, "right"},
        {Key::Right, "right"},   // nothing further that way: the focus stays
        {Key::Down, "below"},    // the one below is nearer than the row's far ends
        {Key::Up, "middle"},
        {Key::Left, "left"},
    };
    for (const Step& s : steps) {
        m.key(s.key);
        EXPECT_EQ(m.focusedName(), s.focused);
    }
    EXPECT_TRUE(m.left->focused());
    EXPECT_FALSE(m.middle->focused()) << "the old focus lets go";
    EXPECT_GT(m.left->object().getComponent<Image>()->tint.r, 1.0f) << "the focused button is lit";
}

TEST(UiNavigation, ReturnOrTheControllersAPressesTheFocusedButton) {
    Menu m;
    m.key(Key::Return);
    EXPECT_TRUE(m.clicks.empty()) << "nothing focused, nothing pressed";
    m.key(Key::Right);  // focuses the first
    m.key(Key::Right);
    m.key(Key::Return);
    m.key(Key::Space);
    EXPECT_EQ(m.clicks, (std::vector<std::string>{"middle", "middle"}));
    EXPECT_EQ(m.middle->object().localScale(), glm::vec3(1.0f)) << "the press look is over";
}

TEST(UiNavigation, AKeyThatPressesAButtonIsTakenFromTheRestOfTheFrameUntilItComesUp) {
    // Return also resets the bus and Space is the handbrake: a key that confirmed a dialog must
    // reach neither.
    for (Key k : {Key::Return, Key::Space}) {
        Menu m;
        m.key(Key::Right);
        auto& in = m.engine.input();
        in.beginFrame();
        in.setKey(k, true);
        m.ui.navigate(in);
        ASSERT_EQ(m.clicks, std::vector<std::string>{"left"});
        EXPECT_FALSE(in.keyDown(k));
        EXPECT_FALSE(in.key(k));
        in.beginFrame();
        in.setKey(k, true);  // still held in the next frame
        m.ui.navigate(in);
        EXPECT_FALSE(in.key(k)) << "held on, it is still the dialog's";
        in.beginFrame();
        in.setKey(k, false);
        in.beginFrame();
        in.setKey(k, true);  // a fresh press with nothing to press
        m.ui.navigate(in);
        EXPECT_EQ(m.clicks.size(), 2u);  // the focus stayed on a shown button: it is pressed again
        m.left->object().setActive(false);
        in.beginFrame();
        in.setKey(k, false);
        in.beginFrame();
        in.setKey(k, true);
        m.ui.navigate(in);
        EXPECT_TRUE(in.keyDown(k)) << "with no button pressed the key is everyone's";
        EXPECT_TRUE(in.key(k));
    }
}

TEST(UiNavigation, HiddenOrDisabledControlsAreSkippedAndDropTheFocus) {
    Menu m;
    m.middle->setInteractable(false);
    m.key(Key::Right);
    m.key(Key::Right);
    EXPECT_EQ(m.focusedName(), "right") << "the disabled middle button is passed over";
    m.right->object().setActive(false);
    m.key(Key::Return);  // any frame notices
    EXPECT_EQ(m.focusedName(), "");
    EXPECT_FALSE(m.right->focused());
}

TEST(UiNavigation, OnlyNavigableCanvasesAndTheFrontmostOfThemTakePart) {
    Menu m;
    m.canvas->navigable = false;  // a driving screen: the arrows steer
    m.key(Key::Right);
    EXPECT_EQ(m.focusedName(), "");

    m.canvas->navigable = true;
    // A dialog on a canvas in front keeps the focus to itself.
    auto& dialogObject = m.engine.createObject("Dialog");
    auto& dialog = dialogObject.addComponent<engine::ui::Canvas>();
    dialog.sortOrder = 5;
    dialog.navigable = true;
    auto& ok = m.element("ok", {0, 0}, {0.5f, 0.5f}, {640, 600}, {200, 80}, &dialogObject);
    ok.addComponent<Image>();
    ok.addComponent<Button>();
    m.key(Key::Right);
    EXPECT_EQ(m.focusedName(), "ok");
    m.key(Key::Down);
    EXPECT_EQ(m.focusedName(), "ok") << "the menu behind is out of reach";
}

TEST(UiNavigation, LeftAndRightChangeAFocusedSliderInSteps) {
    uitest::UiFixture f;
    f.canvas->navigable = true;
    auto& track = f.element("music", {0, 0}, {0.5f, 0.5f}, {640, 360}, {400, 40});
    track.addComponent<Image>();
    auto& slider = track.addComponent<Slider>();
    slider.setValue(0.5f);
    std::vector<float> seen;
    auto held = slider.onValueChanged.subscribe([&](float v) { seen.push_back(v); });
    auto key = [&](Key k) {
        f.engine.input().beginFrame();
        f.engine.input().setKey(k, true);
        f.ui.navigate(f.engine.input());
        f.engine.input().setKey(k, false);
    };
    key(Key::Down);  // focus
    key(Key::Right);
    key(Key::Right);
    key(Key::Left);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NEAR(seen[0], 0.6f, 1e-5f);
    EXPECT_NEAR(seen[1], 0.7f, 1e-5f);
    EXPECT_NEAR(seen[2], 0.6f, 1e-5f);
}

TEST(UiNavigation, TheFocusedControlHasAFrameRoundItThatGoesWithTheFocus) {
    Menu m;
    auto frameCorners = [&m] {
        std::vector<glm::vec2> out;
        for (const auto& v : m.ui.buildDrawList({1280, 720}).vertices)
            if (v.colour == m.ui.focusFrameColour) out.push_back(v.position);
        return out;
    };
    EXPECT_TRUE(frameCorners().empty()) << "nothing focused, no frame";
    m.key(Key::Right);  // the left button, 200 x 80 round (340, 400)
    const auto corners = frameCorners();
    ASSERT_EQ(corners.size(), 16u) << "four bars";
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (glm::vec2 p : corners) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const float out = m.ui.focusFrameMargin + m.ui.focusFrameWidth;  // the canvas is at scale 1
    EXPECT_EQ(lo, glm::vec2(240 - out, 360 - out));
    EXPECT_EQ(hi, glm::vec2(440 + out, 440 + out));
    m.left->object().setActive(false);
    m.key(Key::Return);
    EXPECT_TRUE(frameCorners().empty()) << "the frame went with the focus";
}
