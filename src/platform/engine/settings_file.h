// The settings store on disk: a readable text file in the data folder, written atomically on a
// background thread, with the last good file kept as a backup. Anything at its name that is not a
// readable regular file of ours is damage: it is reported, moved aside and never rotated into the
// backup; the store then falls back to the backup or starts empty.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/settings_schema.h"
#include "engine/settings_store.h"
#include "engine/settings_writer.h"

namespace engine {

class SettingsFile {
public:
    // A settings file of megabytes is not ours: anything larger than this is damage.
    static constexpr long kLargestFile = 64 * 1024;

    // `keys` are the game's declared keys: loaded values of the wrong type or out of range are
    // reported and read as absent.
    explicit SettingsFile(std::filesystem::path dataDir, SettingsSchema keys = {}, SaveRetry retry = {});
    ~SettingsFile();  // waits for the last write

    const std::filesystem::path& path() const { return path_; }

    // Reads the file into `store` (on the main thread, before any save); reports and recovers from
    // a damaged one. Never fails.
    void load(SettingsStore& store);
    // Hands changed values to the writer and logs what the writer has reported. Called every frame.
    void saveIfDirty(SettingsStore& store);
    // Hands the values over and waits until they are written; false (and logged) when the disk refused.
    bool save(SettingsStore& store);
    // Waits for the latest values handed over; true when they reached the file. On quit.
    bool waitForWrites();
    // Told once, on the main thread, the first time a save fails (a read-only or full disk), with
    // why: "Permission denied", "No space left on device".
    void onFirstFailure(std::function<void(const std::string& why)> tell) { tellFailure_ = std::move(tell); }

private:
    struct Read;
    Read readEntry(int dirFd, const char* name) const;
    std::optional<SettingsStore::Map> loadFrom(int dirFd, const char* name, bool& unusableLeft);
    // Renames a damaged entry to NAME.damaged-TIME; `why` empty: only some of its lines were read.
    bool moveAside(int dirFd, const char* name, const std::string& why, std::string& message) const;
    void dropStaleTemporaries(int dirFd) const;
    SaveOutcome write(const SettingsStore::Map& values);  // on the writer thread
    void logReports();
    SettingsWriter& writer();

    std::filesystem::path dir_, path_, backupPath_;
    SettingsSchema keys_;
    SaveRetry retry_;
    // A file at settings.txt that could not be read nor moved aside: a save moves it aside first
    // and never rotates it into the backup.
    std::atomic<bool> unusableMainLeft_{false};
    std::uint64_t temporaries_ = 0;  // writer thread only
    std::unique_ptr<SettingsWriter> writer_;  // started by the first save
    std::mutex failureMutex_;
    std::optional<std::string> firstFailure_;  // set by the writer thread, taken by the main thread
    bool failureTold_ = false;
    std::function<void(const std::string&)> tellFailure_;
};

}  // namespace engine
