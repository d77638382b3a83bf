// Loading the game's content files, each through the one checked reader, in one place so that a
// new file joins the list here and nowhere else.
#include "content/game_content.h"

#include "content/town_loader.h"
#include "engine/content/json_value.h"

namespace game::content {

GameContent loadGameContent(const std::filesystem::path& folder) {
    GameContent content;
    content.vehicles = engine::vehicle::loadVehicleFile(
        folder / engine::vehicle::kVehicleFile, [&content](engine::content::JsonValue& v, std::size_t index) {
            content.garage.push_back(garage::readGarageFields(v, index));
        });
    content.services = loadServicesConfig(folder / kServicesConfigFile);
    content.town = loadTown(folder / kTownFile);
    content.levels = loadLevelTable(folder / kLevelFile, static_cast<int>(content.town.stopZones.size()));
    return content;
}

}  // namespace game::content
