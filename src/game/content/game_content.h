// GameContent: every content file the game reads, loaded once before the first scene and handed to
// the scene builders, which only assemble what it holds.
#pragma once

#include <filesystem>
#include <vector>

#include "engine/content/content_error.h"
#include "content/level_table.h"
#include "content/town_description.h"
#include "garage/garage.h"
#include "content/services_config.h"
#include "vehicle/vehicle_description.h"

namespace game::content {

struct GameContent {
    std::vector<engine::vehicle::VehicleDescription> vehicles;  // at least one
    std::vector<garage::GarageBus> garage;                      // one per vehicle, in the same order; the first is free
    LevelTable levels;
    ServicesConfig services;
    TownDescription town;
};

// Reads every content file of `folder` (see engine::content::contentFolder()). The first fault
// throws engine::content::ContentError naming the file, the place and what is wrong.
GameContent loadGameContent(const std::filesystem::path& folder);

}  // namespace game::content
