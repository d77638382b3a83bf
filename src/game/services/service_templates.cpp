// Builders of the service templates. The overlay is a child of the service object, so it persists
// with it and covers whichever scene is up when an interstitial is on its way.
#include "services/service_templates.h"

#include "content/ui_kit.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "services/AdEventRelay.h"

namespace game {
namespace {
// Over every scene's own UI and under the SDK's ads: a shade that takes the touches, and one line.
engine::SceneObject& buildLoadingAdOverlay(engine::SceneObject& parent) {
    namespace ui = content::ui;
    engine::SceneObject& overlay = ui::canvas(parent, "loading_AdCanvas", ui::layers::loadingAd).object();
    ui::backdrop(overlay, "Shade", ui::colours::shade, true);
    engine::SceneObject& text = ui::element(overlay, "Text", {.size = {640, 100}});
    ui::label(text, "Label", "Loading ad...", {.size = 48.0f});
    return overlay;
}
}  // namespace

void buildAdsManagerObject(engine::SceneObject& object, const AdsManagerSettings& settings) {
    // AdsManager first: its creation step decides whether this copy survives before the relay
    // subscribes to anything.
    AdsManager& ads = object.addComponent<AdsManager>();
    static_cast<AdsManagerSettings&>(ads) = settings;
    object.addComponent<AdEventRelay>();
    engine::SceneObject& overlay = buildLoadingAdOverlay(object);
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
