// Data folder resolution and its advisory lock: flock on the folder, opened read-only, released
// when the process ends, however it ends.
#include "engine/data_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace fs = std::filesystem;

namespace engine {

fs::path defaultDataFolder(std::string& why) {
    // A relative or empty XDG_DATA_HOME is passed over: with "data" there and HOME=/home/a the
    // result is /home/a/.local/share/busgame.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return fs::path(xdg) / "busgame";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/busgame";
    std::error_code ec;
    const fs::path here = fs::current_path(ec);
    if (ec || here.empty()) {
        why = "neither HOME nor XDG_DATA_HOME is set and the working folder cannot be found (" +
              (ec ? ec.message() : std::string("no name")) + ")";
        return {};
    }
    return here / ".busgame";
}

DataFolderLock::~DataFolderLock() { release(); }

bool DataFolderLock::acquire(const fs::path& folder, std::string& error) {
    // An flock belongs to one opening of the folder, so a lock still held here would refuse a
    // second acquire of the same folder.
    release();
    heldByAnother_ = false;
    why_.clear();
    std::error_code ec;
    fs::create_directories(folder, ec);
    // Tests ec, not the return value, which is also false when the folder already exists.
    if (ec) {
        why_ = ec.message();
        error = "cannot create the data folder " + folder.string() + ": " + why_;
        return false;
    }
    // O_CLOEXEC keeps the descriptor out of programs started later, which would otherwise hold the
    // lock after this process ends.
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        why_ = std::strerror(errno);
        error = "cannot open the data folder " + folder.string() + ": " + why_;
        return false;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        // errno is read before the string building and close below can change it.
        heldByAnother_ = errno == EWOULDBLOCK;
        why_ = std::strerror(errno);
        error = heldByAnother_ ? "another busgame is already running with the data folder " + folder.string()
                               : "cannot lock the data folder " + folder.string() + ": " + why_;
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    return true;
}

void DataFolderLock::release() {
    // Closing drops the lock; the -1 makes a repeated call, such as the destructor's, do nothing.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace engine
