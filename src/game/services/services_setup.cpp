// Wiring of the services for one run of the program.
#include "services/services_setup.h"

#include <cstdlib>

#include "ads/ad_overlay.h"
#include "ads/ad_sdk.h"
#include "analytics/analytics.h"
#include "review/review_service.h"
#include "review/review_sheet.h"
#include "services/service_templates.h"
#include "services/services_config.h"

namespace game {

std::filesystem::path servicesConfigPath() {
    if (const char* dir = std::getenv("BUSGAME_CONTENT_DIR"); dir && *dir)
        return std::filesystem::path(dir) / kServicesConfigFile;
    return std::filesystem::path(BUSGAME_CONTENT_DIR) / kServicesConfigFile;
}

bool setUpServices(engine::Engine& engine, const ServicesRun& run, std::string& error) {
    ServicesConfig config;
    if (!loadServicesConfig(servicesConfigPath(), config, error)) return false;
    if (run.adsLog) config.ads.debugLogEnable = true;
    if (run.headless) config.adSdk.autoCloseSeconds = config.headlessAutoCloseSeconds;
    engine::ads::AdSdk::install(engine, config.adSdk);
    engine::analytics::Analytics::install(engine, run.dataFolder / engine::analytics::Analytics::kFileName);
    engine::review::ReviewService::install(engine, config.reviewService);
    engine::ads::AdOverlay::install(engine);
    engine::review::ReviewSheet::install(engine);
    registerAdsManagerTemplate(engine, config.ads);
    registerInAppReviewTemplate(engine, config.review);
    return true;
}

}  // namespace game
