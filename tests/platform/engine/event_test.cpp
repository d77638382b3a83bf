// Events and their subscriptions: counts, withdrawal (also while an event is raised), tokens that
// outlive the event, and subscriptions a component holds, which end with it.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/event.h"
#include "engine/scene_object.h"

namespace {
using engine::Event;
using engine::Subscription;

TEST(Event, EachSubscriptionIsCalledAndCancelWithdrawsExactlyOne) {
    Event<int> e;
    std::vector<int> calls;
    Subscription a = e.subscribe([&](const int& v) { calls.push_back(v); });
    Subscription b = e.subscribe([&](const int& v) { calls.push_back(v * 10); });
    EXPECT_EQ(e.subscriberCount(), 2u);
    e.raise(1);
    EXPECT_EQ(calls, (std::vector<int>{1, 10}));

    a.cancel();
    a.cancel();  // twice is harmless
    EXPECT_EQ(e.subscriberCount(), 1u);
    e.raise(2);
    EXPECT_EQ(calls, (std::vector<int>{1, 10, 20}));

    { Subscription gone = std::move(b); }  // a dropped token withdraws
    EXPECT_EQ(e.subscriberCount(), 0u);
}

TEST(Event, AHandlerWithdrawnDuringARaiseIsSkippedAndANewOneWaits) {
    Event<> e;
    std::vector<std::string> calls;
    Subscription second, late;
    Subscription first = e.subscribe([&] {
        calls.push_back("first");
        second.cancel();
        late = e.subscribe([&] { calls.push_back("late"); });
    });
    second = e.subscribe([&] { calls.push_back("second"); });
    e.raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST(Event, ATokenOutlivingItsEventDoesNothing) {
    Subscription s;
    {
        auto e = std::make_unique<Event<int>>();
        s = e->subscribe([](const int&) {});
        EXPECT_TRUE(s.active());
    }
    EXPECT_FALSE(s.active());
    s.cancel();
}

// Adds up what it hears from the event for as long as it lives.
class Listener : public engine::Component {
public:
    Listener(Event<int>& e, int& heard) { listen(e, [&heard](int v) { heard += v; }); }
};

TEST(Event, ASubscriptionAComponentHoldsEndsWhenItsObjectIsDestroyedOrItsSceneUnloads) {
    Event<int> e;  // outlives every scene, as a persistent service's event does
    int heard = 0;
    engine::Engine engine;
    engine.setSceneTable({[&](engine::SceneObject& root) { root.createChild("screen").addComponent<Listener>(e, heard); },
                          [](engine::SceneObject&) {}});
    engine.loadScene(0);
    engine::SceneObject& other = engine.createObject("other");
    other.addComponent<Listener>(e, heard);
    EXPECT_EQ(e.subscriberCount(), 2u);
    e.raise(1);
    EXPECT_EQ(heard, 2);

    other.destroy();
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(e.subscriberCount(), 1u);
    engine.loadScene(1);
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(e.subscriberCount(), 0u) << "a scene that goes leaves no handler behind";
    e.raise(1);
    EXPECT_EQ(heard, 2);
}

}  // namespace
