// Wiring of the services for one run of the program.
#include "services/services_setup.h"

#include "ads/ad_overlay.h"
#include "ads/ad_sdk.h"
#include "analytics/analytics.h"
#include "review/review_service.h"
#include "review/review_sheet.h"
#include "services/service_templates.h"

namespace game {

// Run options are applied to a copy first, because the template builders capture their settings by
// value when registered.
void setUpServices(engine::Engine& engine, const ServicesConfig& fileConfig, const ServicesRun& run) {
    ServicesConfig config = fileConfig;
    // Can only switch logging on: without adsLog the file's choice stands.
    if (run.adsLog) config.ads.debugLogEnable = true;
    // With the default, a headless run gets 5 seconds. A run with a window keeps the SdkSettings
    // value.
    if (run.headless) config.adSdk.autoCloseSeconds = config.headlessAutoCloseSeconds;
    engine::ads::AdSdk::install(engine, config.adSdk);
    engine::analytics::Analytics::install(engine, run.dataFolder / engine::analytics::Analytics::kFileName);
    engine::review::ReviewService::install(engine, config.reviewService);
    engine::ads::AdOverlay::install(engine);
    engine::review::ReviewSheet::install(engine);
    registerAdsManagerTemplate(engine, config.ads);
    registerInAppReviewTemplate(engine, config.review);
}

}  // namespace game
