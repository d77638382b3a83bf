// The light's shadows against the "graphics" setting, looked at every frame (one lookup in the
// store), so the dialog that changes it needs to know nothing of the light. Only a change is
// written: whoever else sets the light's shadows in between is left alone.
#include "presentation/ShadowsFollowGraphics.h"

#include "core/settings_keys.h"
#include "engine/render/light.h"
#include "engine/scene_object.h"
#include "engine/settings_store.h"

namespace game {

void ShadowsFollowGraphics::onEnable() {
    applied_ = -1;
    update();
}

void ShadowsFollowGraphics::update() {
    const int graphics = settings().get(keys::graphics);
    if (graphics == applied_) return;
    applied_ = graphics;
    if (auto* light = object().getComponent<engine::render::Light>())
        light->shadows = graphics == 1 ? engine::render::LightShadows::None : engine::render::LightShadows::Soft;
}

}  // namespace game
