// The content folder's lookup. The installed folder comes first so that a copied or packaged game
// never reads the tree it was built from, even when that tree is still on the machine.
#include "engine/content/content_folder.h"

#include <cstdlib>

namespace engine::content {

std::filesystem::path contentFolder(const char* overrideDir, const std::filesystem::path& program,
                                    const std::filesystem::path& builtIn) {
    if (overrideDir && *overrideDir) return overrideDir;
    if (!program.empty()) {
        const std::filesystem::path installed = program.parent_path().parent_path() / "share" / "busgame" / "data";
        std::error_code ec;
        if (std::filesystem::is_directory(installed, ec)) return installed;
    }
    return builtIn;
}

std::filesystem::path contentFolder() {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    return contentFolder(std::getenv("BUSGAME_CONTENT_DIR"), ec ? std::filesystem::path() : program,
                         BUSGAME_SOURCE_DATA_DIR);
}

}  // namespace engine::content
