// The review prompt: request, then launch with the request's result on the same client. Whether a
// sheet really shows is the review service's decision, and its answer is not looked at.
#include "services/InAppReviewManager.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "review/review_service.h"
#include "services/service_templates.h"

namespace game {

InAppReviewManager& InAppReviewManager::instance(engine::Engine& engine) {
    if (Instance) return *Instance;
    engine::SceneObject* object = engine.instantiate(kInAppReviewTemplate);
    if (!object) {
        registerInAppReviewTemplate(engine, InAppReviewSettings{});
        object = engine.instantiate(kInAppReviewTemplate);
    }
    engine::debugLog("instance created********");
    object->persistAcrossLoads();
    return *Instance;
}

void InAppReviewManager::awake() {
    if (!Instance) {
        Instance = this;
        object().persistAcrossLoads();
    } else if (Instance != this) {
        object().destroy();
    }
}

void InAppReviewManager::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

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
