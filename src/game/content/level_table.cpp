/*
 * Turns a level file, or the same JSON given as text, into a LevelTable: both loaders parse their
 * source and pass the root value to one shared reader.
 */
#include "content/level_table.h"

#include <algorithm>

#include "engine/content/json_value.h"

namespace game::content {
namespace {
LevelTable readLevels(engine::content::JsonValue root, int stopZones) {
    LevelTable table;
    for (engine::content::JsonValue& level : root.list("levels", 1)) {
        table.stops.push_back(static_cast<int>(level.integer("stops", 1, stopZones)));
        level.rejectUnknown();
    }
    root.rejectUnknown();
    return table;
}
}  // namespace

// An empty range has no largest element to read, so an empty table answers 0 before max_element is
// used.
int LevelTable::mostStops() const { return stops.empty() ? 0 : *std::max_element(stops.begin(), stops.end()); }

LevelTable loadLevelTable(const std::filesystem::path& path, int stopZones) {
    return readLevels(engine::content::readJsonFile(path), stopZones);
}

LevelTable parseLevelTable(std::string_view text, std::string fileName, int stopZones) {
    return readLevels(engine::content::parseJson(text, std::move(fileName)), stopZones);
}

}  // namespace game::content
