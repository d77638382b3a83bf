// What the UI keeps from one frame to the next (the focus and its highlight, a pressed button, a
// dragged slider) must not outlive the elements it points at: a restart unloads the scene and the
// next frames run on a fresh copy. Run under the asan preset, a kept pointer shows as a
// heap-use-after-free here.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_builders.h"
#include "engine/ui/ui_system.h"
#include "support/frames.h"

using engine::Key;
using engine::PointerPhase;
using engine::SceneObject;
using engine::ui::Button;
using engine::ui::Image;
using engine::ui::Slider;

namespace {

// Stands in for the window backend: hands each frame the keys and pointer events queued for it.
class FakeDevices : public engine::EngineSystem {
public:
    std::deque<std::function<void(engine::Input&)>> frames;
    void pollInput(engine::Input& in) override {
        for (Key k : held_) in.setKey(k, false);
        held_.clear();
        if (frames.empty()) return;
        frames.front()(in);
        frames.pop_front();
    }
    void key(Key k) {
        frames.push_back([this, k](engine::Input& in) {
            in.setKey(k, true);
            held_.push_back(k);
        });
    }
    void pointer(PointerPhase phase, glm::vec2 at) {
        frames.push_back([phase, at](engine::Input& in) { in.addPointerEvent({0, phase, at}); });
    }
    void click(glm::vec2 at) {
        pointer(PointerPhase::Press, at);
        pointer(PointerPhase::Release, at);
    }

private:
    std::vector<Key> held_;
};

// The restart button's handler: loads this scene again, as the pause dialog's RESTART does.
class RestartOnClick : public engine::Component {
protected:
    void awake() override {
        listen(object().getComponent<Button>()->onClick, [this](SceneObject&) { engine().loadScene(0); });
    }
};

// A pause dialog in miniature: RESTART at the top, a volume slider with its fill and handle below.
constexpr glm::vec2 kRestartAt{640, 560};
constexpr glm::vec2 kSliderAt{640, 360};
constexpr glm::vec2 kOtherAt{640, 160};

void buildDialog(SceneObject& root) {
    namespace eu = engine::ui;
    SceneObject& canvasObject = root.createChild("Dialog");
    canvasObject.addComponent<eu::Canvas>().navigable = true;
    auto place = [](glm::vec2 at, glm::vec2 size) {
        return eu::Place{.anchor = {0, 0}, .pivot = {0.5f, 0.5f}, .position = at, .size = size};
    };
    SceneObject& restart = eu::createElement(canvasObject, "restart", place(kRestartAt, {300, 80}));
    restart.addComponent<Image>();
    restart.addComponent<Button>();
    restart.addComponent<RestartOnClick>();

    SceneObject& track = eu::createElement(canvasObject, "music", place(kSliderAt, {400, 40}));
    track.addComponent<Image>();
    SceneObject& fill = eu::createStretchedElement(track, "fill");
    fill.addComponent<Image>();
    SceneObject& handle = eu::createElement(track, "handle", {.anchor = {0, 0.5f}, .size = {48, 48}});
    handle.addComponent<Image>();
    auto& slider = track.addComponent<Slider>();
    slider.fillRect = fill.getComponent<eu::RectTransform>();
    slider.handleRect = handle.getComponent<eu::RectTransform>();
    slider.setValue(0.5f);

    SceneObject& other = eu::createElement(canvasObject, "other", place(kOtherAt, {300, 80}));
    other.addComponent<Image>();
    other.addComponent<Button>();
}

struct Game {
    engine::Engine engine;
    FakeDevices devices;
    engine::ui::UiSystem ui{engine};

    Game() {
        engine.addSystem(&devices);
        engine.addSystem(&ui);
        engine.setSceneTable({buildDialog});
        engine.loadScene(0);
    }
    ~Game() {
        engine.removeSystem(&ui);
        engine.removeSystem(&devices);
    }
    void runQueued(int extraFrames = 2) {
        while (!devices.frames.empty()) engine.runFrame(1.0 / 60.0);
        testsupport::runFrames(engine, extraFrames);
    }
    SceneObject& find(const std::string& name) { return *engine.findByName(name); }
    Slider& slider() { return *find("music").getComponent<Slider>(); }
    Image& handle() { return *find("handle").getComponent<Image>(); }
    std::string focusedName() {
        auto* c = ui.navigation().focused();
        return c ? c->object().name() : "";
    }
};

}  // namespace

TEST(UiAcrossSceneLoads, WhatTheUiHoldsWhenTheSceneRestartsIsLetGo) {
    struct Case {
        const char* name;
        std::function<void(Game&)> before;  // leaves the UI holding something of the scene
    };
    const Case cases[] = {
        // The crash a player met: Down in the pause dialog, then RESTART.
        {"focused slider", [](Game& g) {
             g.devices.key(Key::Down);  // restart
             g.devices.key(Key::Down);  // the slider, its handle lit
         }},
        {"focused button", [](Game& g) { g.devices.key(Key::Down); }},
        {"button held down", [](Game& g) { g.devices.pointer(PointerPhase::Press, kOtherAt); }},
        {"slider being dragged", [](Game& g) {
             g.devices.pointer(PointerPhase::Press, kSliderAt);
             g.devices.pointer(PointerPhase::Drag, kSliderAt + glm::vec2(60, 0));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        c.before(g);
        g.runQueued();
        // RESTART by a second finger, so a held first pointer stays held across the load.
        g.devices.frames.push_back([](engine::Input& in) { in.addPointerEvent({1, PointerPhase::Press, kRestartAt}); });
        g.devices.frames.push_back([](engine::Input& in) { in.addPointerEvent({1, PointerPhase::Release, kRestartAt}); });
        g.runQueued();
        EXPECT_EQ(g.focusedName(), "") << "the focus went with the old scene";
        EXPECT_FALSE(g.ui.pointerOnUi(0)) << "the pointer held nothing that survived";

        // The old pointer moves and lets go, and the keys go on working on the new scene.
        g.devices.pointer(PointerPhase::Drag, kSliderAt + glm::vec2(120, 0));
        g.devices.pointer(PointerPhase::Release, kSliderAt + glm::vec2(120, 0));
        g.devices.key(Key::Down);
        g.devices.key(Key::Down);
        g.devices.key(Key::Right);
        g.runQueued();
        EXPECT_EQ(g.focusedName(), "music");
        EXPECT_NEAR(g.slider().value(), 0.6f, 1e-5f) << "the fresh slider took the key, not the drag";
        EXPECT_GT(g.handle().tint.r, 1.0f) << "the fresh handle shows the focus";
        g.devices.key(Key::Down);
        g.runQueued();
        EXPECT_EQ(g.handle().tint, glm::vec4(1.0f)) << "and lets it go again";
    }
}

TEST(UiAcrossSceneLoads, AFocusedSliderDestroyedInPlayIsNotTouchedAgain) {
    Game g;
    g.devices.key(Key::Down);
    g.devices.key(Key::Down);
    g.runQueued();
    ASSERT_EQ(g.focusedName(), "music");
    g.find("music").destroy();  // with its handle, at the end of this frame
    g.runQueued();
    EXPECT_EQ(g.focusedName(), "");
    g.devices.key(Key::Down);
    g.runQueued();
    EXPECT_EQ(g.focusedName(), "restart") << "the focus starts again from the top";
}
