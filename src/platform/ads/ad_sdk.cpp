// The simulated ad SDK: timed loads, fill decisions, the full-screen ad's clock and the event queue.
// Nothing here writes the SDK key or an ad unit identifier to the debug log.
#include "ads/ad_sdk.h"

#include <algorithm>
#include <cstdio>

#include "engine/engine.h"

namespace engine::ads {
namespace {
// Simulates an ad network: requests start timed loads, a seeded draw decides whether they fill,
// and the results reach listeners as queued events. The public operations note themselves in the
// journal and hand over to helpers shared by the ad formats. Those helpers keep the state of
// views, loads and the single full-screen ad, and post events that deliverEvents raises later.
// Loads are refused until initializeSdk has finished, and a full-screen ad must be loaded before
// it is shown. State changes before its event is posted, so a handler that asks the SDK sees the
// new state.
std::string colorText(const Color& c) {
    char buf[64];
    // A %g number takes at most 13 characters, so four of them, three spaces and the terminator
    // need 56 and fit the buffer.
    std::snprintf(buf, sizeof buf, "%g %g %g %g", c.r, c.g, c.b, c.a);
    return buf;
}

const char* boolText(bool b) { return b ? "true" : "false"; }
}  // namespace

std::vector<size_t> AdEvents::subscriberCounts() const {
    // The order must match the declarations in AdEvents, as callers can tell the entries apart
    // only by position. A new event has to be added here and counted in kCount.
    return {sdkInitialized.subscriberCount(),      bannerLoaded.subscriberCount(),
            bannerLoadFailed.subscriberCount(),    mRecLoaded.subscriberCount(),
            mRecLoadFailed.subscriberCount(),      interstitialLoaded.subscriberCount(),
            interstitialLoadFailed.subscriberCount(), interstitialDisplayed.subscriberCount(),
            interstitialClicked.subscriberCount(), interstitialHidden.subscriberCount(),
            interstitialDisplayFailed.subscriberCount(), rewardedLoaded.subscriberCount(),
            rewardedLoadFailed.subscriberCount(),  rewardedDisplayed.subscriberCount(),
            rewardedClicked.subscriberCount(),     rewardedRevenuePaid.subscriberCount(),
            rewardedHidden.subscriberCount(),      rewardedDisplayFailed.subscriberCount(),
            rewardedReceivedReward.subscriberCount()};
}

AdSdk& AdSdk::install(Engine& engine, SdkSettings settings) {
    // The settings of a second install are dropped, whatever they hold.
    if (AdSdk* existing = of(engine)) return *existing;
    return static_cast<AdSdk&>(engine.adoptSystem(std::make_unique<AdSdk>(engine, std::move(settings))));
}

AdSdk* AdSdk::of(const Engine& engine) { return engine.findSystem<AdSdk>(); }

// The seed is read from the settings_ member because the parameter has been moved from by then.
// This relies on settings_ being declared before random_, since members are initialised in
// declaration order.
AdSdk::AdSdk(Engine& engine, SdkSettings settings)
    : engine_(engine), settings_(std::move(settings)), random_(settings_.seed) {
    userConsent_ = settings_.userConsent;
    ageRestricted_ = settings_.ageRestricted;
    // Keeps the rate in the range fills expects: 1.5 becomes 1 and -0.2 becomes 0.
    settings_.fillRate = std::clamp(settings_.fillRate, 0.0, 1.0);
}

// What is still on its way would call into a gone SDK.
AdSdk::~AdSdk() { engine_.scheduler().cancelAllInvokes(this); }

// --- the queue and the clock

void AdSdk::post(std::function<void()> delivery) {
    std::lock_guard lock(queueMutex_);
    queue_.push_back(std::move(delivery));
}

void AdSdk::deliverEvents() {
    // The queue is swapped out under the lock and run without it. A delivery may therefore call
    // post, which would otherwise deadlock on the mutex, and its new entry goes into queue_ rather
    // than into the batch being walked.
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(queueMutex_);
        batch.swap(queue_);
    }
    for (auto& d : batch) d();
}

size_t AdSdk::queuedEvents() const {
    std::lock_guard lock(queueMutex_);
    return queue_.size();
}

void AdSdk::after(double seconds, std::function<void()> fire) {
    // The network's answer comes in on the main thread already (the scheduler runs there), so
    // what it posts is delivered at once rather than a frame later.
    engine_.scheduler().invokeRealtime(this, "ad network", seconds, [this, fire = std::move(fire)] {
        fire();
        // Drains the whole queue, so events posted earlier by others go out here too, ahead of
        // what fire has just posted.
        deliverEvents();
    });
}

void AdSdk::afterUpdate(float /*dt*/, float unscaledDt) {
    // Ads live in real time: a paused game (time scale 0) still sees them count down and close.
    advanceFullscreen(unscaledDt);
    // Comes after the clock step, so a reward or a close reached in this frame is raised in this
    // frame.
    deliverEvents();
}

bool AdSdk::fills() {
    // The shift leaves at most 53 bits, which a double holds exactly, and the factor 2^-53 scales
    // them to 0 up to but not including 1. With the strict comparison a rate of 1 always fills and
    // a rate of 0 never does. Each call takes one draw whatever the rate, so changing the rate
    // does not shift the later draws.
    const double u = static_cast<double>(random_.next() >> 11) * 0x1.0p-53;
    return u < settings_.fillRate;
}

AdInfo AdSdk::info(AdFormat format, const std::string& adUnitId) const {
    AdInfo i;
    i.adUnitId = adUnitId;
    i.format = format;
    i.networkName = "Simulated";
    // A fixed amount per format. The placement stays empty here, and the full-screen methods fill
    // it in afterwards.
    i.revenue = format == AdFormat::Rewarded ? 0.01 : format == AdFormat::Interstitial ? 0.005 : 0.0005;
    return i;
}

// --- initialisation and privacy

void AdSdk::setSdkKey(std::string key) {
    record("setSdkKey");
    sdkKey_ = std::move(key);
}

void AdSdk::initializeSdk() {
    record("initializeSdk");
    // A repeated call is journaled but starts nothing, so the initialised event is raised once at
    // most.
    if (initializing_ || initialized_) return;
    initializing_ = true;
    after(settings_.initialiseSeconds, [this] {
        initializing_ = false;
        // Set before the event is posted, so a handler may create banners or load ads straight
        // away.
        initialized_ = true;
        SdkConfiguration config{settings_.consentDialogState};
        post([this, config] { events_.sdkInitialized.raise(config); });
    });
}

void AdSdk::setHasUserConsent(bool consent) {
    // The choice is only stored: neither loading nor fills looks at it.
    record(std::string("setHasUserConsent ") + boolText(consent));
    userConsent_ = consent;
}

void AdSdk::setIsAgeRestrictedUser(bool restricted) {
    record(std::string("setIsAgeRestrictedUser ") + boolText(restricted));
    ageRestricted_ = restricted;
}

void AdSdk::showConsentDialog() {
    record("showConsentDialog");
    consentDialogShowing_ = true;
}

void AdSdk::answerConsentDialog(bool consent) {
    // Ignores an answer with no dialog open, so a second click cannot overturn the first. Unlike
    // setHasUserConsent, an answer leaves no journal entry.
    if (!consentDialogShowing_) return;
    consentDialogShowing_ = false;
    userConsent_ = consent;
}

// --- banner and MRec

void AdSdk::createView(AdFormat format, const std::string& adUnitId, AdAnchor anchor) {
    const auto key = std::make_pair(format, adUnitId);
    AdView view;
    view.format = format;
    view.anchor = anchor;
    // Creating an existing view again starts it afresh, hidden, unloaded and without extra
    // parameters; only its background colour carries over.
    if (auto old = views_.find(key); old != views_.end()) view.background = old->second.background;
    views_[key] = view;
    // Numbers this load so that an older answer can be told apart. Create, destroy and create
    // again give 1, 2 and 3: the first load's answer carries 1, finds 3 and is dropped, and only
    // the last one marks the view loaded.
    const std::uint64_t generation = ++viewGeneration_[key];
    // References to members of events_ may be kept by the delayed lambdas, because the destructor
    // cancels the pending calls before events_ goes away.
    auto& loaded = format == AdFormat::Banner ? events_.bannerLoaded : events_.mRecLoaded;
    auto& failed = format == AdFormat::Banner ? events_.bannerLoadFailed : events_.mRecLoadFailed;
    auto fail = [this, &failed, adUnitId](ErrorCode code, std::string message) {
        ErrorInfo e{code, std::move(message)};
        post([&failed, adUnitId, e] { failed.raise(adUnitId, e); });
    };
    // Checked before initialisation, so an empty id reports InvalidAdUnitId even when the SDK is
    // not ready. This failure takes the load time, while the one below is posted at once.
    if (adUnitId.empty()) {
        after(settings_.loadSeconds, [fail] { fail(ErrorCode::InvalidAdUnitId, "the ad unit id is empty"); });
        return;
    }
    if (!initialized_) {
        fail(ErrorCode::SdkNotInitialized, "the SDK is not initialised yet");
        return;
    }
    after(settings_.loadSeconds, [this, key, generation, format, adUnitId, &loaded, fail] {
        if (viewGeneration_[key] != generation || !views_.count(key)) return;  // destroyed or recreated
        if (!fills()) {
            // The view stays in views_ with loaded false after a failure. Nothing retries it;
            // creating it again starts a new load.
            fail(ErrorCode::NoFill, "no ad from the simulated network");
            return;
        }
        views_[key].loaded = true;
        const AdInfo i = info(format, adUnitId);
        post([&loaded, adUnitId, i] { loaded.raise(adUnitId, i); });
    });
}

void AdSdk::setViewVisible(AdFormat format, const std::string& adUnitId, bool visible) {
    // An unknown view is ignored. The wish is kept apart from loaded, so showing a banner during
    // its load takes effect when the load succeeds.
    auto it = views_.find({format, adUnitId});
    if (it != views_.end()) it->second.visible = visible;
}

void AdSdk::destroyView(AdFormat format, const std::string& adUnitId) {
    const auto key = std::make_pair(format, adUnitId);
    views_.erase(key);
    // The counter outlives the view on purpose. If it were erased as well, a recreated view would
    // start at 1 again and could accept the answer of a load begun before the destroy.
    ++viewGeneration_[key];
}

const AdSdk::AdView* AdSdk::adView(AdFormat format, const std::string& adUnitId) const {
    // The pointer stays valid until this view is destroyed, as adding or removing other map
    // entries does not move it.
    auto it = views_.find({format, adUnitId});
    return it == views_.end() ? nullptr : &it->second;
}

void AdSdk::createBanner(const std::string& adUnitId, BannerPosition position) {
    record("createBanner " + adUnitId + " " + std::string(anchorName(position)));
    createView(AdFormat::Banner, adUnitId, position);
}

void AdSdk::setBannerExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value) {
    record("setBannerExtraParameter " + adUnitId + " " + key + " " + value);
    // Applies only to an existing banner, so it has to follow createBanner; the journal keeps the
    // call either way.
    auto it = views_.find({AdFormat::Banner, adUnitId});
    if (it != views_.end()) it->second.extraParameters[key] = value;
}

void AdSdk::setBannerBackgroundColor(const std::string& adUnitId, Color color) {
    record("setBannerBackgroundColor " + adUnitId + " " + colorText(color));
    auto it = views_.find({AdFormat::Banner, adUnitId});
    if (it != views_.end()) it->second.background = color;
}

void AdSdk::showBanner(const std::string& adUnitId) {
    record("showBanner " + adUnitId);
    setViewVisible(AdFormat::Banner, adUnitId, true);
}

void AdSdk::hideBanner(const std::string& adUnitId) {
    record("hideBanner " + adUnitId);
    setViewVisible(AdFormat::Banner, adUnitId, false);
}

void AdSdk::destroyBanner(const std::string& adUnitId) {
    record("destroyBanner " + adUnitId);
    destroyView(AdFormat::Banner, adUnitId);
}

void AdSdk::createMRec(const std::string& adUnitId, AdViewPosition position) {
    // The load begins right here, but the view stays hidden until showMRec is called.
    record("createMRec " + adUnitId + " " + std::string(anchorName(position)));
    createView(AdFormat::MRec, adUnitId, position);
}

void AdSdk::showMRec(const std::string& adUnitId) {
    record("showMRec " + adUnitId);
    setViewVisible(AdFormat::MRec, adUnitId, true);
}

void AdSdk::hideMRec(const std::string& adUnitId) {
    record("hideMRec " + adUnitId);
    setViewVisible(AdFormat::MRec, adUnitId, false);
}

void AdSdk::destroyMRec(const std::string& adUnitId) {
    record("destroyMRec " + adUnitId);
    destroyView(AdFormat::MRec, adUnitId);
}

// --- full-screen ads

void AdSdk::loadFullscreen(AdFormat format, const std::string& adUnitId) {
    const bool rewarded = format == AdFormat::Rewarded;
    auto& loaded = rewarded ? events_.rewardedLoaded : events_.interstitialLoaded;
    auto& failed = rewarded ? events_.rewardedLoadFailed : events_.interstitialLoadFailed;
    auto fail = [this, &failed, adUnitId](ErrorCode code, std::string message) {
        ErrorInfo e{code, std::move(message)};
        post([&failed, adUnitId, e] { failed.raise(adUnitId, e); });
    };
    // Refused before a state entry is made, so the same ad unit can be loaded normally once
    // initialisation is done.
    if (!initialized_) {
        fail(ErrorCode::SdkNotInitialized, "the SDK is not initialised yet");
        return;
    }
    // A first request creates the entry with the value zero, which is Idle, the first enumerator.
    LoadState& state = fullscreenLoads_[{format, adUnitId}];
    // Like a real SDK: one load at a time per ad unit, and a ready ad is kept rather than replaced.
    if (state != LoadState::Idle) return;
    state = LoadState::Loading;
    after(settings_.loadSeconds, [this, format, adUnitId, &loaded, fail] {
        // No generation check is needed as with views: a unit in Loading takes no second load and
        // cannot be shown, so this answer belongs to the one request under way.
        LoadState& s = fullscreenLoads_[{format, adUnitId}];
        if (adUnitId.empty()) {
            // An empty id takes no fill draw. Both failures return to Idle, which lets the caller
            // try again.
            s = LoadState::Idle;
            fail(ErrorCode::InvalidAdUnitId, "the ad unit id is empty");
        } else if (!fills()) {
            s = LoadState::Idle;
            fail(ErrorCode::NoFill, "no ad from the simulated network");
        } else {
            s = LoadState::Ready;
            const AdInfo i = info(format, adUnitId);
            post([&loaded, adUnitId, i] { loaded.raise(adUnitId, i); });
        }
    });
}

void AdSdk::showFullscreen(AdFormat format, const std::string& adUnitId, const std::string& placement) {
    const bool rewarded = format == AdFormat::Rewarded;
    auto& displayFailed = rewarded ? events_.rewardedDisplayFailed : events_.interstitialDisplayFailed;
    AdInfo i = info(format, adUnitId);
    i.placement = placement;
    // Captures by reference because it runs only within this call. The posted lambda runs later
    // and so copies the id, the error and the info.
    auto fail = [&](ErrorCode code, std::string message) {
        ErrorInfo e{code, std::move(message)};
        post([&displayFailed, adUnitId, e, i] { displayFailed.raise(adUnitId, e, i); });
    };
    // Tested before the load state, so a refused show leaves a ready ad ready for a later try.
    if (fullscreen_) {
        fail(ErrorCode::FullscreenAdAlreadyShowing, "another full-screen ad is showing");
        return;
    }
    auto it = fullscreenLoads_.find({format, adUnitId});
    if (it == fullscreenLoads_.end() || it->second != LoadState::Ready) {
        fail(ErrorCode::FullscreenAdNotReady, "no ad is loaded for this ad unit");
        return;
    }
    // The next ad for this unit can be loaded while this one is still on screen.
    it->second = LoadState::Idle;  // a shown ad is used up
    Fullscreen f;
    f.format = format;
    f.adUnitId = adUnitId;
    f.placement = placement;
    f.secondsToReward = rewarded ? settings_.rewardedSeconds : 0.0;
    fullscreen_ = f;
    if (rewarded) {
        // Both events share one delivery, which puts the revenue event right after the displayed
        // event with no other queued delivery between them.
        post([this, adUnitId, i] {
            events_.rewardedDisplayed.raise(adUnitId, i);
            events_.rewardedRevenuePaid.raise(adUnitId, i);
        });
    } else {
        post([this, adUnitId, i] { events_.interstitialDisplayed.raise(adUnitId, i); });
    }
}

void AdSdk::advanceFullscreen(double seconds) {
    if (!fullscreen_) return;
    Fullscreen& f = *fullscreen_;
    f.secondsShown += seconds;
    if (f.format == AdFormat::Rewarded) {
        f.secondsToReward = std::max(0.0, settings_.rewardedSeconds - f.secondsShown);
        // The small tolerance absorbs rounding in the summed frame times: ten steps of 0.1 add up
        // to slightly less than 1. The flag makes sure the reward is posted once per ad.
        if (!f.rewardGranted && f.secondsShown + 1e-9 >= settings_.rewardedSeconds) {
            f.rewardGranted = true;
            f.secondsToReward = 0.0;
            // The reward and the close button come at the same moment, so a rewarded ad cannot be
            // closed before its reward has been posted.
            f.closeSince = f.secondsShown;
            AdInfo i = info(f.format, f.adUnitId);
            i.placement = f.placement;
            const Reward reward = settings_.reward;
            // The delivery needs its own copies, as the ad may be closed before it runs.
            const std::string id = f.adUnitId;
            post([this, id, reward, i] { events_.rewardedReceivedReward.raise(id, reward, i); });
        }
    } else if (!f.closeAvailable() && f.secondsShown + 1e-9 >= settings_.interstitialCloseSeconds) {
        // Set once, when the limit is first reached, so that the auto-close delay counts from a
        // fixed point.
        f.closeSince = f.secondsShown;
    }
    // With the close button up at 3 seconds and a delay of 2, the ad closes at 5. This must stay
    // the last step, because closing resets fullscreen_ and leaves f referring to an ad that is
    // gone.
    if (settings_.autoCloseSeconds > 0.0 && f.closeAvailable() &&
        f.secondsShown + 1e-9 >= f.closeSince + settings_.autoCloseSeconds)
        closeFullscreenAd();
}

void AdSdk::clickFullscreenAd() {
    if (!fullscreen_) return;
    const Fullscreen& f = *fullscreen_;
    AdInfo i = info(f.format, f.adUnitId);
    i.placement = f.placement;
    const std::string id = f.adUnitId;
    auto& clicked = f.format == AdFormat::Rewarded ? events_.rewardedClicked : events_.interstitialClicked;
    // A click leaves the ad open, and each further click posts another event.
    post([&clicked, id, i] { clicked.raise(id, i); });
}

bool AdSdk::closeFullscreenAd() {
    if (!fullscreen_ || !fullscreen_->closeAvailable()) return false;
    // Copied before the reset, since the hidden event still needs the format, id and placement.
    // The slot is empty before that event is raised, so its handler can show another ad.
    const Fullscreen f = *fullscreen_;
    fullscreen_.reset();
    AdInfo i = info(f.format, f.adUnitId);
    i.placement = f.placement;
    auto& hidden = f.format == AdFormat::Rewarded ? events_.rewardedHidden : events_.interstitialHidden;
    const std::string id = f.adUnitId;
    post([&hidden, id, i] { hidden.raise(id, i); });
    return true;
}

void AdSdk::loadInterstitial(const std::string& adUnitId) {
    record("loadInterstitial " + adUnitId);
    loadFullscreen(AdFormat::Interstitial, adUnitId);
}

bool AdSdk::isInterstitialReady(const std::string& adUnitId) {
    record("isInterstitialReady " + adUnitId);
    // Looks up with find, so asking about an unknown unit adds no entry. The answer is false while
    // loading and again once the ad has been shown.
    auto it = fullscreenLoads_.find({AdFormat::Interstitial, adUnitId});
    return it != fullscreenLoads_.end() && it->second == LoadState::Ready;
}

void AdSdk::showInterstitial(const std::string& adUnitId, const std::string& placement, const std::string& customData) {
    // The custom data goes into the journal only; the events carry the placement but not this
    // text.
    record("showInterstitial " + adUnitId + " [" + placement + "] [" + customData + "]");
    showFullscreen(AdFormat::Interstitial, adUnitId, placement);
}

void AdSdk::loadRewardedAd(const std::string& adUnitId) {
    record("loadRewardedAd " + adUnitId);
    loadFullscreen(AdFormat::Rewarded, adUnitId);
}

bool AdSdk::isRewardedAdReady(const std::string& adUnitId) {
    record("isRewardedAdReady " + adUnitId);
    // The format is part of the key, so an interstitial loaded under the same id does not count
    // here.
    auto it = fullscreenLoads_.find({AdFormat::Rewarded, adUnitId});
    return it != fullscreenLoads_.end() && it->second == LoadState::Ready;
}

void AdSdk::showRewardedAd(const std::string& adUnitId, const std::string& placement, const std::string& customData) {
    record("showRewardedAd " + adUnitId + " [" + placement + "] [" + customData + "]");
    showFullscreen(AdFormat::Rewarded, adUnitId, placement);
}

}  // namespace engine::ads
