// InAppReviewManager: asks the platform's review service for a review flow and launches it. One per
// process, on a scene object that persists across scene loads.
#pragma once

#include "content/services_config.h"
#include "engine/component.h"
#include "engine/single_instance.h"

namespace engine {
class Engine;
}

namespace game {

// The live wrapper is InAppReviewManager::Instance; instance(engine) makes it from the
// "InAppReviewManager" object template when there is none, and is safe from a scene builder.
class InAppReviewManager : public engine::Component,
                           public engine::SingleInstance<InAppReviewManager>,
                           public InAppReviewSettings {
public:
    static constexpr const char* kTemplateName = "InAppReviewManager";
    // Without the program's template (a test, a tool): the built-in settings.
    static void registerDefaultTemplate(engine::Engine& engine);

    // Requests a review flow and, when the request succeeds, launches it. Errors are swallowed.
    void InAppReview();

protected:
    void awake() override;
    void onDestroy() override;
};

}  // namespace game
