// A fresh engine with the local ad SDK and the ad service built from its template, and helpers that
// run frames of a fixed length.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ads/ad_sdk.h"
#include "engine/engine.h"
#include "services/AdEventRelay.h"
#include "services/AdsManager.h"
#include "services/service_templates.h"
#include "support/frames.h"

namespace servicestest {

constexpr double kFrame = 1.0 / 60.0;

inline game::AdsManagerSettings testAdsSettings() {
    game::AdsManagerSettings s;
    s.sdkKey = std::string(43, 'K') + std::string(43, 'k');
    s.bannerAdUnitId = "banner-unit";
    s.mRecAdUnitId = "mrec-unit";
    s.interstitialAdUnitId = "interstitial-unit";
    s.rewardedAdUnitId = "rewarded-unit";
    return s;
}

struct ServiceFixture : ::testing::Test {
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    engine::ads::AdSdk* sdk = nullptr;

    void TearDown() override { engine.reset(); }

    // The SDK, then the service object from the "Adsmanager" template (outside any scene, so the
    // service does not move the game on).
    game::AdsManager& makeService(game::AdsManagerSettings settings = testAdsSettings(),
                                  engine::ads::SdkSettings sdkSettings = {}) {
        sdk = &engine::ads::AdSdk::install(*engine, sdkSettings);
        game::registerAdsManagerTemplate(*engine, settings);
        engine->instantiate(game::kAdsManagerTemplate);
        return *game::AdsManager::Instance;
    }
    game::AdEventRelay& relay() { return *game::AdsManager::Instance->object().getComponent<game::AdEventRelay>(); }

    void frames(int n) { testsupport::runFrames(*engine, n, kFrame); }
    void seconds(double s) { testsupport::runSeconds(*engine, s, kFrame); }
    size_t journalCount(const std::string& entry) const {
        return static_cast<size_t>(std::count(sdk->journal().begin(), sdk->journal().end(), entry));
    }
};

}  // namespace servicestest
