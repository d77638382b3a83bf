// Builders of the service templates. The overlay is a child of the service object, so it persists
// with it and covers whichever scene is up when an interstitial is on its way.
#include "services/service_templates.h"

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "services/AdEventRelay.h"

namespace game {

void buildAdsManagerObject(engine::SceneObject& object, const AdsManagerSettings& settings) {
    // AdsManager first: its creation step decides whether this copy survives before the relay
    // subscribes to anything.
    AdsManager& ads = object.addComponent<AdsManager>();
    static_cast<AdsManagerSettings&>(ads) = settings;
    object.addComponent<AdEventRelay>();
    engine::SceneObject& overlay = object.createChild("loading_AdCanvas");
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
