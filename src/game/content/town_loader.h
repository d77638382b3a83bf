// Reads data/town.json into a TownDescription and checks it: every field, then what only the whole
// town can show (ids that name nothing, bays that do not fit or overlap, routes that leave the graph).
#pragma once

#include <filesystem>

#include "content/town_description.h"
#include "engine/content/json_value.h"

namespace game::content {

// Throws engine::content::ContentError ("FILE: PLACE: WHAT") at the first fault.
TownDescription loadTown(const std::filesystem::path& path);
// The same from a document already read (tests build theirs from text).
TownDescription townFromJson(engine::content::JsonValue root);

// The town's file in the content folder.
inline constexpr const char* kTownFile = "town.json";

}  // namespace game::content
