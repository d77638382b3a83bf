// LevelTable: the career levels, in order, from the level file (data/levels.json). How many levels
// there are is how many entries the file has: the selection grid, the progress rules and the
// final stop all count them here.
//
//   { "levels": [ {"stops": 1}, {"stops": 2}, ... ] }
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace game::content {

struct LevelTable {
    std::vector<int> stops;  // ordinary stops of level n at [n - 1]; each level ends at the final stop after them

    int count() const { return static_cast<int>(stops.size()); }
    // Ordinary stops of career level `level` (1-based); 0 for a number outside the table.
    int stopsOf(int level) const {
        return level >= 1 && level <= count() ? stops[static_cast<size_t>(level - 1)] : 0;
    }
    int mostStops() const;  // the stop-zone pool must hold at least this many
};

inline constexpr const char* kLevelFile = "levels.json";

// Reads and checks a level file (at least one level, each asking for 1 to `stopZones` stops: a
// level cannot open more zones than the town has); any fault throws
// engine::content::ContentError naming the file, the place in it and what is wrong.
LevelTable loadLevelTable(const std::filesystem::path& path, int stopZones);
// The same from text; `fileName` only names the source in messages.
LevelTable parseLevelTable(std::string_view text, std::string fileName, int stopZones);

}  // namespace game::content
