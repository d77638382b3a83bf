// AdSdk: the ad-mediation SDK as a local simulation with the operations and events a real one has.
// Every event goes through a queue that the frame loop drains, so handlers run on the main thread;
// what takes time (initialising, loading) waits on the engine's real clock, as a network would.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ads/ad_types.h"
#include "engine/engine_system.h"
#include "engine/event.h"
#include "engine/random.h"

namespace engine {
class Engine;
}

namespace engine::ads {

struct SdkSettings {
    double initialiseSeconds = 0.25;  // from initialise to the "initialised" event
    ConsentDialogState consentDialogState = ConsentDialogState::DoesNotApply;
    bool userConsent = false;         // consent the user gave in an earlier run
    bool ageRestricted = false;
    double loadSeconds = 0.5;         // from a load request to its loaded or failed event
    double fillRate = 1.0;            // share of loads that succeed, 0..1
    std::uint64_t seed = 1;           // of the fill decisions, apart from the game's random stream
    double interstitialCloseSeconds = 3.0;  // until an interstitial offers its close button
    double rewardedSeconds = 5.0;           // a rewarded video's countdown to its reward
    double autoCloseSeconds = 0.0;    // > 0: a full-screen ad closes itself this long after its close
                                      // button appears (runs with nobody to press it)
    Reward reward{"coins", 10};
};

// The SDK's nineteen events, in the order a listener usually subscribes to them.
struct AdEvents {
    Event<SdkConfiguration> sdkInitialized;
    Event<std::string, AdInfo> bannerLoaded;
    Event<std::string, ErrorInfo> bannerLoadFailed;
    Event<std::string, AdInfo> mRecLoaded;
    Event<std::string, ErrorInfo> mRecLoadFailed;
    Event<std::string, AdInfo> interstitialLoaded;
    Event<std::string, ErrorInfo> interstitialLoadFailed;
    Event<std::string, AdInfo> interstitialDisplayed;
    Event<std::string, AdInfo> interstitialClicked;
    Event<std::string, AdInfo> interstitialHidden;
    Event<std::string, ErrorInfo, AdInfo> interstitialDisplayFailed;
    Event<std::string, AdInfo> rewardedLoaded;
    Event<std::string, ErrorInfo> rewardedLoadFailed;
    Event<std::string, AdInfo> rewardedDisplayed;
    Event<std::string, AdInfo> rewardedClicked;
    Event<std::string, AdInfo> rewardedRevenuePaid;
    Event<std::string, AdInfo> rewardedHidden;
    Event<std::string, ErrorInfo, AdInfo> rewardedDisplayFailed;
    Event<std::string, Reward, AdInfo> rewardedReceivedReward;

    static constexpr size_t kCount = 19;
    // Subscriber count of each event, in the order above.
    std::vector<size_t> subscriberCounts() const;
};

// Loads take a set latency and fill at a set rate drawn from the SDK's own seeded generator, so a
// run's ads never disturb the game's random stream.
class AdSdk : public EngineSystem {
public:
    // Gives the engine its SDK (the engine owns it and runs it every frame); an engine that has
    // one already keeps it and its settings.
    static AdSdk& install(Engine& engine, SdkSettings settings = {});
    // The SDK of this engine; null when the run has none (then ads are simply absent).
    static AdSdk* of(const Engine& engine);

    AdSdk(Engine& engine, SdkSettings settings);
    ~AdSdk() override;
    AdSdk(const AdSdk&) = delete;
    AdSdk& operator=(const AdSdk&) = delete;

    AdEvents& events() { return events_; }
    const SdkSettings& settings() const { return settings_; }
    // The network's fill can change while the game runs (tests use this to end a run of failures).
    void setFillRate(double rate) { settings_.fillRate = std::clamp(rate, 0.0, 1.0); }

    // --- initialisation and privacy
    void setSdkKey(std::string key);
    void initializeSdk();
    bool isInitialized() const { return initialized_; }
    bool hasUserConsent() const { return userConsent_; }
    void setHasUserConsent(bool consent);
    bool isAgeRestrictedUser() const { return ageRestricted_; }
    void setIsAgeRestrictedUser(bool restricted);
    void showConsentDialog();

    // --- banner and MRec: created once, loaded by the SDK itself, then shown and hidden
    void createBanner(const std::string& adUnitId, BannerPosition position);
    void setBannerExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value);
    void setBannerBackgroundColor(const std::string& adUnitId, Color color);
    void showBanner(const std::string& adUnitId);
    void hideBanner(const std::string& adUnitId);
    void destroyBanner(const std::string& adUnitId);
    void createMRec(const std::string& adUnitId, AdViewPosition position);
    void showMRec(const std::string& adUnitId);
    void hideMRec(const std::string& adUnitId);
    void destroyMRec(const std::string& adUnitId);

    // --- full-screen ads: load, ask, show (one at a time)
    void loadInterstitial(const std::string& adUnitId);
    bool isInterstitialReady(const std::string& adUnitId);
    void showInterstitial(const std::string& adUnitId, const std::string& placement = {},
                          const std::string& customData = {});
    void loadRewardedAd(const std::string& adUnitId);
    bool isRewardedAdReady(const std::string& adUnitId);
    void showRewardedAd(const std::string& adUnitId, const std::string& placement = {},
                        const std::string& customData = {});

    // --- what the player does with what is on screen (the placeholders call these)
    void answerConsentDialog(bool consent);
    void clickFullscreenAd();
    // Closes the full-screen ad once its close button is up; false before that.
    bool closeFullscreenAd();

    // --- what is on screen
    struct AdView {
        AdFormat format = AdFormat::Banner;
        AdAnchor anchor = AdAnchor::TopCenter;
        Color background{0.0f};
        bool visible = false;  // asked to show
        bool loaded = false;
        std::map<std::string, std::string> extraParameters;
    };
    struct Fullscreen {
        AdFormat format = AdFormat::Interstitial;
        std::string adUnitId;
        std::string placement;
        double secondsShown = 0.0;     // real time
        double secondsToReward = 0.0;  // the rewarded video's countdown; 0 once the reward is given
        double closeSince = -1.0;      // seconds shown when the close button came up; < 0 not yet
        bool rewardGranted = false;
        bool closeAvailable() const { return closeSince >= 0.0; }
    };
    // Keyed by format and ad unit id.
    const std::map<std::pair<AdFormat, std::string>, AdView>& adViews() const { return views_; }
    const AdView* adView(AdFormat format, const std::string& adUnitId) const;
    const std::optional<Fullscreen>& fullscreen() const { return fullscreen_; }
    bool consentDialogShowing() const { return consentDialogShowing_; }

    // --- bookkeeping for tests: every operation called, in order, with its arguments (the SDK
    // key is never recorded, only that it was set), and the key itself.
    const std::vector<std::string>& journal() const { return journal_; }
    void clearJournal() { journal_.clear(); }
    bool sdkKeyIs(const std::string& key) const { return sdkKey_ == key; }

    // Queues a delivery for the main thread; may be called from any thread.
    void post(std::function<void()> delivery);
    // Runs the queued deliveries; what they post waits for the next drain.
    void deliverEvents();
    size_t queuedEvents() const;

    void afterUpdate(float dt, float unscaledDt) override;

private:
    enum class LoadState { Idle, Loading, Ready };

    void record(std::string entry) { journal_.push_back(std::move(entry)); }
    // Runs `fire` once `seconds` of real time have passed: a paused game still sees ads load.
    void after(double seconds, std::function<void()> fire);
    bool fills();
    AdInfo info(AdFormat format, const std::string& adUnitId) const;
    void createView(AdFormat format, const std::string& adUnitId, AdAnchor anchor);
    void setViewVisible(AdFormat format, const std::string& adUnitId, bool visible);
    void destroyView(AdFormat format, const std::string& adUnitId);
    void loadFullscreen(AdFormat format, const std::string& adUnitId);
    void showFullscreen(AdFormat format, const std::string& adUnitId, const std::string& placement);
    void advanceFullscreen(double seconds);

    Engine& engine_;
    SdkSettings settings_;
    AdEvents events_;
    Random random_;
    std::string sdkKey_;
    bool initializing_ = false, initialized_ = false;
    bool userConsent_ = false, ageRestricted_ = false;
    bool consentDialogShowing_ = false;

    std::map<std::pair<AdFormat, std::string>, AdView> views_;
    std::map<std::pair<AdFormat, std::string>, std::uint64_t> viewGeneration_;  // a reload for a
                                                                                // destroyed view is dropped
    std::map<std::pair<AdFormat, std::string>, LoadState> fullscreenLoads_;
    std::optional<Fullscreen> fullscreen_;


    mutable std::mutex queueMutex_;
    std::vector<std::function<void()>> queue_;
    std::vector<std::string> journal_;
};

}  // namespace engine::ads
