// AdEventRelay: listens to the ad SDK's events beside AdsManager on the same persistent object.
// It settles consent at start-up, keeps full-screen ads loaded and retries failed loads with back-off.
#pragma once

#include <cstdint>
#include <string>

#include "ads/ad_types.h"
#include "engine/component.h"
#include "engine/event.h"

namespace game {

class AdsManager;

class AdEventRelay : public engine::Component {
public:
    std::int32_t interstitialRetryAttempt = 0;  // interstitial loads failed in a row
    std::int32_t rewardedRetryAttempt = 0;      // rewarded-video loads failed in a row

    // The scheduled retries: straight to the SDK, with no diagnostic line.
    void requestInterstital();
    void requestRewardedVideo();

    // Back-off before retry number `attempt` (1 for the first failure in a row): 2, 4 ... 64 seconds.
    static double retryDelay(std::int32_t attempt);

    void OnSdkInitializedEvent(const engine::ads::SdkConfiguration& configuration);
    void On_Banner_AdLoadedEvent(const std::string& adUnitId, const engine::ads::AdInfo& info);
    void On_Banner_AdLoadedFailedEvent(const std::string& adUnitId, const engine::ads::ErrorInfo& error);
    void On_mRecBanner_AdLoadedEvent(const std::string& adUnitId, const engine::ads::AdInfo& info);
    void On_mRecBanner_AdLoadedFailedEvent(const std::string& adUnitId, const engine::ads::ErrorInfo& error);
    void OnInterstitialLoadedEvent(const std::string& adUnitId, const engine::ads::AdInfo& info);
    void OnInterstitialLoadFailedEvent(const std::string& adUnitId, const engine::ads::ErrorInfo& error);
    void OnInterstitialDisplayedEvent(const std::string& adUnitId, const engine::ads::AdInfo& info);
    void OnInterstitialClickedEvent(const std::string& adUnitId, const engine::ads::AdInfo& info);
    void OnInterstitialHiddenEvent(const std::string& adUnitId, const engine::ads::AdInfo& info);
    void OnInterstitialAdFailedToDisplayEvent(const std::string& adUnitId, const engine::ads::ErrorInfo& error,
                                              const engine::ads::AdInfo& info);
    void OnRewardedAdLoadedEvent(const std::string& adUnitId, const engine::ads::AdInfo& info);
    void OnRewardedAdLoadFailedEvent(const std::string& adUnitId, const engine::ads::ErrorInfo& error);
    void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const engine::ads::AdInfo& info);
    void OnRewardedAdClickedEvent(const std::string& adUnitId, const engine::ads::AdInfo& info);
    void OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const engine::ads::AdInfo& info);
    void OnRewardedAdHiddenEvent(const std::string& adUnitId, const engine::ads::AdInfo& info);
    void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const engine::ads::ErrorInfo& error,
                                          const engine::ads::AdInfo& info);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const engine::ads::Reward& reward,
                                         const engine::ads::AdInfo& info);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    AdsManager& ads() const;
    engine::Subscriptions subscriptions_;  // held while switched on
};

}  // namespace game
