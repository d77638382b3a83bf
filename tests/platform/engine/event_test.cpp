// Subscriptions of the ad SDK's events: counts, withdrawal, withdrawal while an event is raised,
// and tokens that outlive the event.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/ad_event.h"

namespace {
using engine::ads::Event;
using engine::ads::Subscription;

TEST(AdEvent, EachSubscriptionIsCalledAndCancelWithdrawsExactlyOne) {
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

TEST(AdEvent, AHandlerWithdrawnDuringARaiseIsSkippedAndANewOneWaits) {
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

TEST(AdEvent, ATokenOutlivingItsEventDoesNothing) {
    Subscription s;
    {
        auto e = std::make_unique<Event<int>>();
        s = e->subscribe([](const int&) {});
        EXPECT_TRUE(s.active());
    }
    EXPECT_FALSE(s.active());
    s.cancel();
}

}  // namespace
