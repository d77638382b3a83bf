// The rating sheet follows the review service and its stars close it with a rating.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "review/review_service.h"
#include "review/review_sheet.h"
#include "support/frames.h"

namespace {
using namespace engine::review;

// The request callback launches straight away with the info it receives, so a single request
// drives the whole flow from the frame loop. The panel is still hidden after 0.2 s and active by
// 0.5 s. Clicking choice 4 then hides it again and leaves 4 as the service's last rating.
TEST(ReviewSheet, ShowsForALaunchAndAStarClosesItWithThatRating) {
    engine::Engine engine;
    ReviewService& service = ReviewService::install(engine);
    ReviewSheet& sheet = ReviewSheet::install(engine);
    auto run = [&](double s) { testsupport::runSeconds(engine, s); };
    auto client = service.createClient();
    // Capturing client by value keeps it alive for the nested launch.
    client->requestReviewFlow([client](ErrorCode, std::optional<ReviewInfo> info) {
        client->launchReviewFlow(*info, [](ErrorCode) {});
    });
    run(0.2);
    EXPECT_FALSE(sheet.panel()->activeSelf());
    run(0.3);
    ASSERT_TRUE(sheet.panel()->activeSelf());
    sheet.choice(4)->getComponent<engine::ui::Button>()->simulateClick();
    run(0.1);
    EXPECT_FALSE(sheet.panel()->activeSelf());
    EXPECT_EQ(service.lastRating(), 4);
}

}  // namespace
