// The review prompt: nothing without isEnable, failed requests swallowed, a launch after a good
// request, and one wrapper per process.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "review/review_service.h"
#include "services/InAppReviewManager.h"
#include "services/service_templates.h"
#include "support/frames.h"

namespace {
using game::InAppReviewManager;

// Drives the review wrapper against a local review service whose requests can be told to fail. The
// helper installs the service, registers the wrapper's template and only then asks for the
// instance, which is built from that template. Tests call the wrapper, let frames run and read the
// service's counters or the log.
struct ReviewFixture : ::testing::Test {
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    engine::review::ReviewService* service = nullptr;

    InAppReviewManager& make(bool isEnable, bool requestsFail = false) {
        engine::review::ReviewSettings s;
        s.requestsFail = requestsFail;
        service = &engine::review::ReviewService::install(*engine, s);
        game::registerInAppReviewTemplate(*engine, {isEnable});
        return InAppReviewManager::instance(*engine);
    }
    void seconds(double s) { testsupport::runSeconds(*engine, s); }
};

TEST_F(ReviewFixture, RequestThenLaunchOnlyWhenEnabledAndTheRequestSucceeds) {
    struct Case {
        bool isEnable, requestsFail;
        size_t requests, launches;
    };
    // A disabled wrapper makes no request at all, a failing request is counted but leads to no
    // launch, and only the last case reaches both.
    for (const Case c : {Case{false, false, 0, 0}, Case{true, true, 1, 0}, Case{true, false, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << "isEnable " << c.isEnable << " requestsFail " << c.requestsFail);
        engine = std::make_unique<engine::Engine>();
        InAppReviewManager& review = make(c.isEnable, c.requestsFail);
        // Capture starts after the wrapper exists, so its creation message stays out of the lines
        // that must be empty.
        engine::LogCapture log;
        review.InAppReview();
        seconds(1);
        EXPECT_EQ(service->requestCount(), c.requests);
        EXPECT_EQ(service->launchCount(), c.launches);
        EXPECT_EQ(service->sheetShowing(), c.launches == 1);
        EXPECT_TRUE(log.lines().empty()) << "errors are swallowed without a word";
    }
}

TEST_F(ReviewFixture, OneWrapperPerProcessThatOutlivesSceneLoads) {
    // Here the capture has to come first, or the creation message would be missed.
    engine::LogCapture log;
    InAppReviewManager& first = make(true);
    EXPECT_TRUE(log.contains("instance created********"));
    EXPECT_TRUE(first.object().persistent());
    // This bypasses the accessor and builds a second copy straight from the template, which must
    // remove itself and leave the first as the instance.
    engine::SceneObject* second = engine->instantiate(game::kInAppReviewTemplate);
    seconds(0.1);
    EXPECT_EQ(InAppReviewManager::Instance, &first);
    EXPECT_EQ(engine->sceneRoot().childCount(), 0u) << "the second copy is gone";
    (void)second;
    EXPECT_EQ(&InAppReviewManager::instance(*engine), &first);
    EXPECT_EQ(log.count("instance created********"), 1u);
}

}  // namespace
