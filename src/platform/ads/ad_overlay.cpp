// Placeholder ads: plain panels and labels that follow the SDK's state each frame (after the SDK
// has run its clock), so a paused game still sees ads count down and close.
#include "ads/ad_overlay.h"

#include <cmath>

#include "ads/ad_sdk.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_layers.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builders.h"

namespace engine::ads {

// Turns the ad SDK's state into UI objects. The full-screen ad and the consent dialog are built
// once in awake and start hidden; banner and MRec views are made by lateUpdate when the SDK first
// lists them. State flows one way: lateUpdate reads the SDK and sets places, texts and visibility,
// while button clicks only call the SDK, their effect showing when its state is next read.
// coveredAreas repeats placeView's layout in window pixels from the SDK's state, so a layout
// change must be made in both.
struct AdViewLook {
    AdAnchor anchor;
    Color background;
    bool adaptive;
};

namespace {
// Gives the anchor as a fraction of the parent, counted from its bottom left. Callers use the same
// value as anchor and pivot, which keeps a corner ad flush with its corner and inside the screen.
glm::vec2 anchorPoint(AdAnchor a) {
    switch (a) {
        case AdAnchor::TopLeft: return {0.0f, 1.0f};
        case AdAnchor::TopCenter: return {0.5f, 1.0f};
        case AdAnchor::TopRight: return {1.0f, 1.0f};
        case AdAnchor::CenterLeft: return {0.0f, 0.5f};
        case AdAnchor::Centered: return {0.5f, 0.5f};
        case AdAnchor::CenterRight: return {1.0f, 0.5f};
        case AdAnchor::BottomLeft: return {0.0f, 0.0f};
        case AdAnchor::BottomCenter: return {0.5f, 0.0f};
        case AdAnchor::BottomRight: return {1.0f, 0.0f};
    }
    // Reached only by a value outside the cases above, which is then treated as the top centre.
    return {0.5f, 1.0f};
}

ui::Button& button(SceneObject& parent, const std::string& name, const std::string& text, glm::vec2 anchor,
                   glm::vec2 position, glm::vec2 size, glm::vec4 colour) {
    SceneObject& o = ui::createElement(parent, name, {.anchor = anchor, .position = position, .size = size});
    ui::addRoundedPanel(o, colour, true);
    ui::addFillingLabel(o, "Label", text, 28.0f);
    return o.addComponent<ui::Button>();
}
}  // namespace

AdOverlay& AdOverlay::install(Engine& engine) {
    if (SceneObject* existing = engine.findByName(kObjectName))
        if (auto* overlay = existing->getComponent<AdOverlay>()) return *overlay;
    SceneObject& o = engine.createObject(kObjectName);
    o.persistAcrossLoads();
    auto& canvas = o.addComponent<ui::Canvas>();
    canvas.sortOrder = ui::canvas_layers::ads;
    canvas.navigable = true;  // a controller can close a full-screen ad
    return o.addComponent<AdOverlay>();
}

void AdOverlay::awake() {
    SceneObject& root = object();
    // Children draw in order: banner and MRec first, the full-screen ad and the dialog over them.
    viewsRoot_ = &ui::createStretchedElement(root, "AdViews");

    fullscreen_ = &ui::createStretchedElement(root, "Fullscreen");
    // Clearing the sprite leaves the full-screen backdrop without the rounded panel's picture.
    ui::addRoundedPanel(*fullscreen_, {0.07f, 0.09f, 0.13f, 1.0f}, true).sprite = {};
    ui::Button& adArea = fullscreen_->addComponent<ui::Button>();
    adArea.pressLook = false;
    // The SDK is looked up at each click instead of being kept, so a click while there is none
    // does nothing.
    listen(adArea.onClick, [this](SceneObject&) {
        if (auto* sdk = AdSdk::of(engine())) sdk->clickFullscreenAd();
    });
    SceneObject& titleBox = ui::createElement(*fullscreen_, "Title", {.position = {0, 60}, .size = {900, 120}});
    title_ = &ui::addFillingLabel(titleBox, "Text", "", 64.0f);
    SceneObject& statusBox = ui::createElement(*fullscreen_, "Status", {.position = {0, -60}, .size = {900, 70}});
    status_ = &ui::addFillingLabel(statusBox, "Text", "", 36.0f, {0.85f, 0.88f, 0.95f, 1.0f});
    ui::Button& close = button(*fullscreen_, "Close", "X", {1, 1}, {-56, -56}, {72, 72}, {0.25f, 0.27f, 0.32f, 1});
    listen(close.onClick, [this](SceneObject&) {
        if (auto* sdk = AdSdk::of(engine())) sdk->closeFullscreenAd();
    });
    close_ = &close.object();
    fullscreen_->setActive(false);

    consent_ = &ui::createElement(root, "ConsentDialog", {.size = {720, 340}});
    ui::addRoundedPanel(*consent_, {0.96f, 0.96f, 0.97f, 1.0f}, true);
    // The question takes the upper 60 percent of the dialog; of its 340 units, the lower 136 stay
    // free for the two buttons, each 76 high.
    SceneObject& question = ui::createStretchedElement(
        *consent_, "Question", {.anchorMin = {0, 0.4f}, .anchorMax = {1, 1}, .insetMin = {24, 0}, .insetMax = {24, 20}});
    ui::addFillingLabel(question, "Text",
          "This game shows ads. May the ad network use data about you to choose the ads you see?", 30.0f,
          {0.1f, 0.1f, 0.12f, 1.0f});
    // The two buttons sit 130 units either side of the middle: 260 apart and 220 wide, they leave
    // a gap of 40.
    listen(button(*consent_, "Accept", "Accept", {0.5f, 0}, {130, 70}, {220, 76}, {0.2f, 0.55f, 0.3f, 1}).onClick,
           [this](SceneObject&) {
            if (auto* sdk = AdSdk::of(engine())) sdk->answerConsentDialog(true);
        });
    listen(button(*consent_, "Decline", "Decline", {0.5f, 0}, {-130, 70}, {220, 76}, {0.45f, 0.45f, 0.5f, 1}).onClick,
           [this](SceneObject&) {
            if (auto* sdk = AdSdk::of(engine())) sdk->answerConsentDialog(false);
        });
    consent_->setActive(false);
}

// Builds a view without placing it; placeView does that each frame. The strip's image sits on the
// view itself and the ad on a child, so that an adaptive banner's strip can be wider than its ad.
SceneObject& AdOverlay::makeView(AdFormat format) {
    SceneObject& v = ui::createElement(*viewsRoot_, std::string(formatName(format)));
    auto& strip = v.addComponent<ui::Image>();
    strip.raycastTarget = true;  // an ad takes the touches that land on it
    SceneObject& ad = ui::createElement(v, "Ad");
    ui::addRoundedPanel(ad, format == AdFormat::Banner ? glm::vec4(0.93f, 0.8f, 0.3f, 1) : glm::vec4(0.35f, 0.6f, 0.85f, 1), false);
    ui::addFillingLabel(ad, "Text", format == AdFormat::Banner ? "Banner ad (simulated)" : "MRec ad (simulated)", 26.0f,
          {0.08f, 0.08f, 0.1f, 1});
    return v;
}

// Expects a view from makeView: the image and the child named "Ad" are used without a null check.
// Both branches set the ad's rectangle as well as the view's, since a view can change between the
// two layouts from one frame to the next.
void AdOverlay::placeView(SceneObject& view, AdFormat format, const AdViewLook& look) {
    const glm::vec2 a = anchorPoint(look.anchor);
    auto* rt = view.getComponent<ui::RectTransform>();
    auto* strip = view.getComponent<ui::Image>();
    auto* ad = view.findChild("Ad")->getComponent<ui::RectTransform>();
    if (format == AdFormat::Banner && look.adaptive) {
        // An adaptive banner spans the screen's width; its background fills the strip.
        rt->anchorMin = {0.0f, a.y};
        rt->anchorMax = {1.0f, a.y};
        rt->pivot = {0.5f, a.y};
        rt->anchoredPosition = {0, 0};
        // With the anchors at the left and right edges, a width delta of 0 means exactly the
        // parent's width.
        rt->sizeDelta = {0, kBannerHeight};
        // The ad keeps its 320 by 50 size within the strip, at its left, middle or right as the
        // anchor says.
        ad->place({.anchor = {a.x, 0.5f}, .pivot = {a.x, 0.5f}, .size = {kBannerWidth, kBannerHeight}});
    } else {
        const glm::vec2 size = format == AdFormat::Banner ? glm::vec2(kBannerWidth, kBannerHeight)
                                                          : glm::vec2(kMRecWidth, kMRecHeight);
        rt->place({.anchor = a, .pivot = a, .size = size});
        ad->stretch();
    }
    strip->colour = look.background;
}

std::vector<CoveredArea> AdOverlay::coveredAreas(const Engine& engine, glm::vec2 screen) {
    std::vector<CoveredArea> out;
    const AdSdk* sdk = AdSdk::of(engine);
    const SceneObject* o = engine.findByName(kObjectName);
    const auto* canvas = o ? o->getComponent<ui::Canvas>() : nullptr;
    if (!sdk || !canvas) return out;
    const float k = canvas->scaleFactorFor(screen);
    for (const auto& [key, view] : sdk->adViews()) {
        // The same condition lateUpdate shows a view by, so hidden or unloaded ads cover nothing.
        if (!view.visible || !view.loaded) continue;
        const glm::vec2 a = anchorPoint(view.anchor);
        auto extra = view.extraParameters.find("adaptive_banner");
        // Only the exact text "true" turns this on; a missing parameter counts as off. lateUpdate
        // applies the same test.
        const bool adaptive = extra != view.extraParameters.end() && extra->second == "true";
        glm::vec2 size = key.first == AdFormat::Banner ? glm::vec2(kBannerWidth, kBannerHeight) * k
                                                       : glm::vec2(kMRecWidth, kMRecHeight) * k;
        glm::vec2 at = a;
        if (key.first == AdFormat::Banner && adaptive) {
            size.x = screen.x;  // the strip spans the screen, as placeView lays it out
            at.x = 0.0f;
        }
        // On a 1080 by 1920 window with a scale of 2, a plain TopCenter banner is 640 by 100
        // pixels and starts at x = 540 - 320 = 220, y = 1920 - 100 = 1820.
        out.push_back({key.first, view.anchor, {at * screen - at * size, size}});
    }
    return out;
}

// Null covers three cases: no entry, an object already destroyed, and a view that is kept but
// hidden.
SceneObject* AdOverlay::viewObject(AdFormat format, const std::string& adUnitId) const {
    auto it = views_.find({format, adUnitId});
    SceneObject* o = it == views_.end() ? nullptr : it->second.get();
    return o && o->activeSelf() ? o : nullptr;
}

// The text is rewritten only while a full-screen ad is up, so after it closes this still returns
// the last status.
const std::string& AdOverlay::fullscreenStatus() const { return status_->text(); }

void AdOverlay::lateUpdate() {
    AdSdk* sdk = AdSdk::of(engine());
    if (!sdk) return;

    for (auto it = views_.begin(); it != views_.end();) {
        // Drops views the SDK no longer lists, and entries whose object was destroyed elsewhere;
        // the loop below makes the latter anew if the SDK still lists them.
        if (!sdk->adView(it->first.first, it->first.second) || !it->second) {
            if (SceneObject* o = it->second.get()) o->destroy();
            it = views_.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& [key, view] : sdk->adViews()) {
        auto it = views_.find(key);
        if (it == views_.end()) it = views_.emplace(key, Handle<SceneObject>(&makeView(key.first))).first;
        // The handle has an object here: the loop above removed the dead entries and a missing one
        // was just made.
        SceneObject& o = *it->second;
        auto extra = view.extraParameters.find("adaptive_banner");
        placeView(o, key.first, {view.anchor, view.background, extra != view.extraParameters.end() && extra->second == "true"});
        // A hidden view is only deactivated and is reused when the SDK shows it again.
        o.setActive(view.visible && view.loaded);
    }
    const auto& f = sdk->fullscreen();
    fullscreen_->setActive(f.has_value());
    if (f) {
        if (f->format == AdFormat::Rewarded) {
            title_->setText("Rewarded video (simulated)");
            // Rounding up keeps the countdown from reading 0 while time remains: 2.3 seconds left
            // shows as 3.
            status_->setText(f->rewardGranted ? "Reward: " + std::to_string(sdk->settings().reward.amount) + " " +
                                                    sdk->settings().reward.label
                                              : "Reward in " + std::to_string(static_cast<int>(std::ceil(f->secondsToReward))) + " s");
        } else {
            title_->setText("Interstitial ad (simulated)");
            const double left = sdk->settings().interstitialCloseSeconds - f->secondsShown;
            status_->setText(f->closeAvailable() ? "Tap X to close"
                                                 : "Close in " + std::to_string(static_cast<int>(std::ceil(left))));
        }
        // Applies to both formats, so the X appears only once the SDK allows closing.
        close_->setActive(f->closeAvailable());
    }
    consent_->setActive(sdk->consentDialogShowing());
}

}  // namespace engine::ads
