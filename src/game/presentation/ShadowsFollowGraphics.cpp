// The light's shadows and the picture's size against the "graphics" setting, looked at every frame
// (one lookup in the store), so the dialog that changes it needs to know nothing of the light or
// the window. Only a change is written: whoever else sets the light's shadows in between is left
// alone.
#include "presentation/ShadowsFollowGraphics.h"

#include "core/settings_keys.h"
#include "presentation/graphics_quality.h"
#include "engine/render/light.h"
#include "engine/scene_object.h"
#include "engine/settings_store.h"

namespace game {

void ShadowsFollowGraphics::onEnable() {
    applied_ = -1;
    update();
}

void ShadowsFollowGraphics::update() {
    const int value = settings().get(keys::graphics);
    if (value == applied_) return;
    applied_ = value;
    if (auto* light = object().getComponent<engine::render::Light>())
        light->shadows = value == graphics::kLow ? engine::render::LightShadows::None : engine::render::LightShadows::Soft;
    graphics::applyScale(engine(), value);
}

}  // namespace game
