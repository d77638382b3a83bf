// The review prompt: request, then launch with the request's result on the same client. Whether a
// sheet really shows is the review service's decision, and its answer is not looked at.
#include "services/InAppReviewManager.h"

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "review/review_service.h"
#include "services/service_templates.h"

namespace game {

void InAppReviewManager::registerDefaultTemplate(engine::Engine& engine) {
    registerInAppReviewTemplate(engine, InAppReviewSettings{});
}

void InAppReviewManager::awake() { claimInstance(); }

void InAppReviewManager::onDestroy() { releaseInstance(); }

void InAppReviewManager::InAppReview() {
    if (!isEnable) return;
    auto* service = engine::review::ReviewService::of(engine());
    if (!service) return;
    // The completion holds the client, so it lives exactly until its request completes.
    auto client = service->createClient();
    client->requestReviewFlow([client](engine::review::ErrorCode error, std::optional<engine::review::ReviewInfo> info) {
        if (error != engine::review::ErrorCode::NoError || !info) return;
        client->launchReviewFlow(*info, [](engine::review::ErrorCode) {});
    });
}

}  // namespace game
