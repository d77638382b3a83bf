// The object templates of the process-wide services, "Adsmanager" and "InAppReviewManager", and
// the settings they are built with.
#pragma once

#include "services/AdsManager.h"
#include "services/InAppReviewManager.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace game {

inline constexpr const char* kAdsManagerTemplate = AdsManager::kTemplateName;
inline constexpr const char* kInAppReviewTemplate = InAppReviewManager::kTemplateName;

// The service object: AdsManager, the relay beside it, and the loading-ad overlay (hidden).
void buildAdsManagerObject(engine::SceneObject& object, const AdsManagerSettings& settings);

// Registers (or replaces) each template with these settings.
void registerAdsManagerTemplate(engine::Engine& engine, const AdsManagerSettings& settings);
void registerInAppReviewTemplate(engine::Engine& engine, const InAppReviewSettings& settings);

}  // namespace game
