// Builders of the service templates. The overlay is a child of the service object, so it persists
// with it and covers whichever scene is up when an interstitial is on its way.
#include "services/service_templates.h"

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/AdEventRelay.h"

namespace game {
namespace {
// Above every scene's own UI, below the SDK's ads (which come right after it).
constexpr int kLoadingAdSortOrder = 900;

void buildLoadingAdOverlay(engine::SceneObject& overlay) {
    overlay.addComponent<engine::ui::Canvas>().sortOrder = kLoadingAdSortOrder;
    engine::SceneObject& shade = overlay.createChild("Shade");
    shade.addComponent<engine::ui::RectTransform>().stretch();
    shade.addComponent<engine::ui::Image>().colour = {0.0f, 0.0f, 0.0f, 0.75f};  // takes the touches too
    engine::SceneObject& label = overlay.createChild("Text");
    label.addComponent<engine::ui::RectTransform>().place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {640, 100});
    auto& text = label.addComponent<engine::ui::Text>();
    text.setText("Loading ad...");
    text.fontSize = 48.0f;
    text.raycastTarget = false;
}
}  // namespace

void buildAdsManagerObject(engine::SceneObject& object, const AdsManagerSettings& settings) {
    // AdsManager first: its creation step decides whether this copy survives before the relay
    // subscribes to anything.
    AdsManager& ads = object.addComponent<AdsManager>();
    static_cast<AdsManagerSettings&>(ads) = settings;
    object.addComponent<AdEventRelay>();
    engine::SceneObject& overlay = object.createChild("loading_AdCanvas");
    buildLoadingAdOverlay(overlay);
    overlay.setActive(false);
    ads.loading_AdCanvas = &overlay;
}

void registerAdsManagerTemplate(engine::Engine& engine, const AdsManagerSettings& settings) {
    engine.registerTemplate(kAdsManagerTemplate,
                            [settings](engine::SceneObject& object) { buildAdsManagerObject(object, settings); });
}

void registerInAppReviewTemplate(engine::Engine& engine, const InAppReviewSettings& settings) {
    engine.registerTemplate(kInAppReviewTemplate, [settings](engine::SceneObject& object) {
        InAppReviewManager& review = object.addComponent<InAppReviewManager>();
        static_cast<InAppReviewSettings&>(review) = settings;
    });
}

}  // namespace game
