// InAppReviewManager: asks the platform's review service for a review flow and launches it. One per
// process, on a scene object that persists across scene loads.
#pragma once

#include "engine/component.h"

namespace engine {
class Engine;
}

namespace game {

// The settings of the "InAppReviewManager" object template.
struct InAppReviewSettings {
    bool isEnable = false;  // review requests are made only when true
};

class InAppReviewManager : public engine::Component, public InAppReviewSettings {
public:
    static inline InAppReviewManager* Instance = nullptr;

    // The live wrapper; without one it is created from the "InAppReviewManager" object template.
    static InAppReviewManager& instance(engine::Engine& engine);

    // Requests a review flow and, when the request succeeds, launches it. Errors are swallowed.
    void InAppReview();

protected:
    void awake() override;
    void onDestroy() override;
};

}  // namespace game
