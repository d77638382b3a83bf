// The light's shadows against the "graphics" setting, looked at every frame: one lookup in the
// store, and the dialog that changes it needs to know nothing of the light.
#include "presentation/ShadowsFollowGraphics.h"

#include "core/settings_keys.h"
#include "engine/render/light.h"
#include "engine/scene_object.h"
#include "engine/settings_store.h"

namespace game {

void ShadowsFollowGraphics::update() {
    auto* light = object().getComponent<engine::render::Light>();
    if (!light) return;
    light->shadows = settings().get(keys::graphics) == 1 ? engine::render::LightShadows::None
                                                         : engine::render::LightShadows::Soft;
}

}  // namespace game
