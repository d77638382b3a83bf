// The settings store on disk: a readable text file written atomically (temporary file, flush,
// rename), with the last good file kept as a backup. A damaged file is moved aside, never
// overwritten, and the store falls back to the backup or starts empty.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/settings_store.h"

namespace engine {

class SettingsFile {
public:
    explicit SettingsFile(std::filesystem::path dataDir);

    const std::filesystem::path& path() const { return path_; }
    const std::filesystem::path& backupPath() const { return backupPath_; }

    // Reads the file into `store`; reports and recovers from a damaged one. Never fails.
    void load(SettingsStore& store);
    // Writes `store` when it changed; returns false (and logs) when the disk refused.
    bool saveIfDirty(SettingsStore& store);
    bool save(SettingsStore& store);

    // The text form, exposed for tests.
    static std::string format(const SettingsStore::Map& values);
    static std::optional<SettingsStore::Map> parse(const std::string& text);

private:
    std::optional<SettingsStore::Map> readFile(const std::filesystem::path& p, bool& exists) const;
    void moveAside(const std::filesystem::path& p) const;

    std::filesystem::path dir_, path_, backupPath_, tempPath_;
};

}  // namespace engine
