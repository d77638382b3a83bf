// Loading the game's content files, each through the one checked reader, in one place so that a
// new file joins the list here and nowhere else.
#include "content/game_content.h"

#include "content/town_loader.h"

namespace game::content {

GameContent loadGameContent(const std::filesystem::path& folder) {
    GameContent content;
    content.vehicles = engine::vehicle::loadVehicleFile(folder / engine::vehicle::kVehicleFile);
    content.services = loadServicesConfig(folder / kServicesConfigFile);
    content.town = loadTown(folder / kTownFile);
    return content;
}

}  // namespace game::content
