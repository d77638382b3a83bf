// The simulated review service: completion later through the frame loop, the rating sheet at most
// once per run, failing requests, and launches with a result that was never issued.
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "review/review_service.h"
#include "support/frames.h"

namespace {
using namespace engine::review;

// Each test builds a fresh engine, installs the simulated service on it and talks to it through a
// client. Request and launch results arrive in callbacks run by later frames, so seconds() has to
// advance the engine before a result can be read. The callbacks write into locals captured by
// reference, which therefore have to outlive the frames that deliver them.
struct ReviewFixture : ::testing::Test {
    engine::Engine engine;
    void seconds(double s) { testsupport::runSeconds(engine, s); }
};

TEST_F(ReviewFixture, ARequestCompletesLaterAndItsLaunchShowsTheSheetOncePerRun) {
    ReviewSettings s;
    s.requestSeconds = 0.5;
    ReviewService& service = ReviewService::install(engine, s);
    std::vector<ErrorCode> launches;
    // Both rounds share one service but take a new client each. Round 0 launches, sees the sheet
    // and ends it with closeSheet(4); round 1 launches again and completes with NoError without a
    // sheet, so launches ends with two equal codes.
    for (int round = 0; round < 2; ++round) {
        auto client = service.createClient();
        std::optional<ErrorCode> requested;
        std::optional<ReviewInfo> info;
        client->requestReviewFlow([&](ErrorCode e, std::optional<ReviewInfo> i) {
            requested = e;
            info = i;
        });
        EXPECT_FALSE(requested) << "never inside the call";
        seconds(0.5);
        ASSERT_EQ(requested, ErrorCode::NoError);
        // Asserted rather than expected, because *info below is undefined on an empty optional.
        ASSERT_TRUE(info);
        client->launchReviewFlow(*info, [&](ErrorCode e) { launches.push_back(e); });
        seconds(0.1);
        if (round == 0) {
            EXPECT_TRUE(service.sheetShowing());
            EXPECT_TRUE(launches.empty()) << "the launch completes when the sheet closes";
            service.closeSheet(4);
            seconds(0.1);
            EXPECT_EQ(service.lastRating(), 4);
        } else {
            EXPECT_FALSE(service.sheetShowing()) << "at most once per run";
        }
    }
    EXPECT_EQ(launches, (std::vector<ErrorCode>{ErrorCode::NoError, ErrorCode::NoError}));
}

TEST_F(ReviewFixture, FailingRequestsAndUnknownResults) {
    ReviewSettings s;
    s.requestsFail = true;
    s.failure = ErrorCode::StoreNotFound;
    ReviewService& service = ReviewService::install(engine, s);
    auto client = service.createClient();
    std::optional<ErrorCode> requested;
    // Starts as true so that a callback that never ran, or one that brought a ReviewInfo, fails
    // the check below.
    bool gotInfo = true;
    client->requestReviewFlow([&](ErrorCode e, std::optional<ReviewInfo> i) {
        requested = e;
        gotInfo = i.has_value();
    });
    seconds(1);
    EXPECT_EQ(requested, ErrorCode::StoreNotFound);
    EXPECT_FALSE(gotInfo);

    std::optional<ErrorCode> launched;
    client->launchReviewFlow(ReviewInfo{42}, [&](ErrorCode e) { launched = e; });
    seconds(0.1);
    EXPECT_EQ(launched, ErrorCode::InvalidRequest);
    EXPECT_FALSE(service.sheetShownThisRun());
}

TEST_F(ReviewFixture, AClientOutlivingItsServiceDoesNothing) {
    std::shared_ptr<ReviewClient> client;
    {
        // The engine dies at the end of this block, while the shared_ptr outside keeps the client
        // alive.
        engine::Engine gone;
        client = ReviewService::install(gone).createClient();
    }
    bool called = false;
    client->requestReviewFlow([&](ErrorCode, std::optional<ReviewInfo>) { called = true; });
    EXPECT_FALSE(called);
}

}  // namespace
