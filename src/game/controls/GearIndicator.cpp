// Read every frame from the shown bus and the panel: the gear has no event of its own.
#include "controls/GearIndicator.h"

#include <string>

#include "controls/DrivingPanel.h"
#include "controls/VehicleStandardInput.h"
#include "core/level_links.h"
#include "core/settings_keys.h"
#include "engine/settings_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/wiring.h"
#include "vehicle/vehicle_controller.h"

namespace game {
namespace {
// Slower than this counts as standing: a bus settling on its springs creeps a little.
constexpr float kStandingKmh = 0.8f;
const glm::vec4 kDrive{0.20f, 0.74f, 0.35f, 1.0f};
const glm::vec4 kReverse{0.86f, 0.22f, 0.20f, 1.0f};
const glm::vec4 kNeutral{0.32f, 0.35f, 0.42f, 1.0f};
}  // namespace

char GearIndicator::gearLetter(const State& s) {
    if (s.traction == 2) return s.gearNo == 1 ? 'R' : 'D';
    if (s.speedKmh > kStandingKmh) return 'D';
    if (s.speedKmh < -kStandingKmh) return 'R';
    // With automatic transmission the brake pedal drives a standing bus backwards; with the
    // other settings it only holds it, and the accelerator always drives forward.
    if (s.reverseInput > 0.0f && s.traction == 1) return 'R';
    if (s.forwardInput > 0.0f) return 'D';
    return 'N';
}

void GearIndicator::start() {
    engine::requireWired(*this, {BUSGAME_WIRED(vehicles), BUSGAME_WIRED(panel), BUSGAME_WIRED(letter),
                                 BUSGAME_WIRED(badge)});
}

void GearIndicator::update() {
    engine::SceneObject* bus = vehicles->selectedVehicle;
    if (!bus) return;
    State s;
    s.traction = settings().get(keys::traction);
    s.gearNo = panel->gearNo;
    if (auto* controller = bus->getComponent<engine::vehicle::VehicleController>()) s.speedKmh = controller->speedKmh();
    if (auto* input = bus->getComponent<VehicleStandardInput>()) {
        s.forwardInput = input->forwardInput;
        s.reverseInput = input->reverseInput;
    }
    const char g = gearLetter(s);
    if (g == shown_) return;
    shown_ = g;
    letter->setText(std::string(1, g));
    badge->colour = g == 'D' ? kDrive : g == 'R' ? kReverse : kNeutral;
}

}  // namespace game
