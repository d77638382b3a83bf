// The services' data file (data/ads.json): the settings of the service templates and of the local
// ad SDK and review service. Every field is optional; a field that is there is checked.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "ads/ad_sdk.h"
#include "ads/ad_types.h"
#include "engine/content/content_error.h"
#include "review/review_service.h"

namespace game {

// The settings of the "Adsmanager" object template; the values here hold where the template's
// data file gives no other.
struct AdsManagerSettings {
    static const std::string kPlaceholderSdkKey;  // 86 characters, for the local SDK

    bool debugLogEnable = false;        // Logs writes only while this is on
    bool ForceUseGDPRDialoge = false;   // ask for consent even where the SDK says rules do not apply
    std::string sdkKey = kPlaceholderSdkKey;
    std::string bannerAdUnitId;
    std::string mRecAdUnitId;
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    engine::ads::BannerPosition bannerPosition = engine::ads::AdAnchor::TopCenter;
    engine::ads::AdViewPosition mRecPosition = engine::ads::AdAnchor::CenterLeft;
    float sceneLoadDelayTime = 2.0f;    // seconds of game time from the service's start to LoadNextScene
    std::string rateUsLink;
    std::string moreAppsLink;
    std::string PrivacyPloicyURL = "https://example.com/privacy-policy";
};

// The settings of the "InAppReviewManager" object template.
struct InAppReviewSettings {
    bool isEnable = false;  // review requests are made only when true
};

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
