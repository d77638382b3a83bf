// AdOverlay: draws what the local ad SDK has on screen as placeholders over the game, on a
// persistent object whose canvas lies above every scene's.
#pragma once

#include <map>
#include <string>
#include <utility>

#include <vector>

#include "ads/ad_types.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/ui/rect_transform.h"

namespace engine {
class Engine;
class SceneObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace engine::ads {

// A banner or MRec on the screen: where it sits, in window pixels from the bottom left.
struct CoveredArea {
    AdFormat format = AdFormat::Banner;
    AdAnchor anchor = AdAnchor::TopCenter;
    ui::Rect pixels;
};

// The banner strip, the MRec rectangle, the full-screen interstitial with its late close button,
// the rewarded video with its countdown and reward, and the consent dialog.
class AdOverlay : public Component {
public:
    static constexpr const char* kObjectName = "AdSdkOverlay";
    // Banner and MRec sizes in canvas units (the common phone sizes in points).
    static constexpr float kBannerHeight = 50.0f, kBannerWidth = 320.0f;
    static constexpr float kMRecWidth = 300.0f, kMRecHeight = 250.0f;

    // Creates the overlay object once per engine (it persists across scene loads).
    static AdOverlay& install(Engine& engine);

    // What the banners and MRecs the SDK shows now cover on a window of `screen` pixels, worked
    // out from the SDK's state as the overlay places them, so a screen can lay itself out clear
    // of them in the same frame. Empty without an SDK or an overlay.
    static std::vector<CoveredArea> coveredAreas(const Engine& engine, glm::vec2 screen);

    // The placeholder of a banner or MRec, or null while the SDK shows none for it.
    SceneObject* viewObject(AdFormat format, const std::string& adUnitId) const;
    SceneObject* fullscreenObject() const { return fullscreen_; }
    SceneObject* closeButton() const { return close_; }
    SceneObject* consentDialog() const { return consent_; }
    const std::string& fullscreenStatus() const;

protected:
    void awake() override;
    void lateUpdate() override;

private:
    SceneObject& makeView(AdFormat format);
    void placeView(SceneObject& view, AdFormat format, const struct AdViewLook& look);

    SceneObject* viewsRoot_ = nullptr;
    SceneObject* fullscreen_ = nullptr;
    SceneObject* close_ = nullptr;
    SceneObject* consent_ = nullptr;
    ui::Text* title_ = nullptr;
    ui::Text* status_ = nullptr;
    std::map<std::pair<AdFormat, std::string>, Handle<SceneObject>> views_;
};

}  // namespace engine::ads
