// The services' data file (data/ads.json): the settings of the service templates and of the local
// ad SDK and review service. Every field is optional; a field that is there is checked.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "ads/ad_sdk.h"
#include "engine/content/content_error.h"
#include "review/review_service.h"
#include "services/AdsManager.h"
#include "services/InAppReviewManager.h"

namespace game {

struct ServicesConfig {
    AdsManagerSettings ads;
    InAppReviewSettings review;
    engine::ads::SdkSettings adSdk;
    // A run without a window has nobody to press a full-screen ad's close button.
    double headlessAutoCloseSeconds = 5.0;
    engine::review::ReviewSettings reviewService;
};

inline constexpr const char* kServicesConfigFile = "ads.json";

// Reads and checks the file; what it leaves out keeps the values above. A fault throws
// engine::content::ContentError naming the file, the field and the problem; no message ever quotes
// the SDK key.
ServicesConfig loadServicesConfig(const std::filesystem::path& file);
// The same from text; `fileName` is what messages call the file.
ServicesConfig parseServicesConfig(std::string_view text, std::string fileName);

}  // namespace game
