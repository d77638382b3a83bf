// The user's data folder (XDG data home, or --data-dir) and the lock that keeps a second game
// process off it. The lock is on the folder itself, so no name inside it can be deleted, planted
// or left behind by another user to get around it or to block it.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

// $XDG_DATA_HOME/busgame, else ~/.local/share/busgame, else .busgame in the working folder. Empty,
// with `why` set, when none of them can be named (no home and the working folder deleted).
std::filesystem::path defaultDataFolder(std::string& why);

class DataFolderLock {
public:
    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Creates the folder if needed and takes its lock; false with `error` set when another
    // process holds it or the folder cannot be used.
    bool acquire(const std::filesystem::path& folder, std::string& error);
    void release();
    // After a failed acquire: whether another process holds the lock, and the system's reason.
    bool heldByAnother() const { return heldByAnother_; }
    const std::string& why() const { return why_; }

private:
    int fd_ = -1;
    bool heldByAnother_ = false;
    std::string why_;
};

}  // namespace engine
