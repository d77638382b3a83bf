// Loading and atomic saving of the settings file. Every name in the folder is opened relative to
// the folder, never through a link and never blocking: a FIFO, a device or a link planted at one
// of our names is damage, not something to read or to write through.
#include "engine/settings_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <utility>

#include "engine/log.h"
#include "engine/safe_file.h"
#include "engine/settings_format.h"
#include "engine/storage_sync.h"

namespace fs = std::filesystem;

namespace engine {
namespace {
constexpr const char* kMain = "settings.txt";
constexpr const char* kBackup = "settings.txt.bak";
constexpr std::string_view kTemporaryPrefix = "settings.txt.tmp";
constexpr std::string_view kBackupTemporaryPrefix = "settings.txt.bak.tmp";

using Fd = FileDescriptor;

bool writeAll(int fd, const std::string& text) { return engine::writeAll(fd, text.data(), text.size()); }

// A file system that has no hard links at all (a browser's, held in memory and kept in IndexedDB).
// The desktop's always have them: there a failed link is a refusal (a folder, a foreign file).
bool noHardLinks(int err) {
#ifdef __EMSCRIPTEN__
    return err == ENOSYS || err == EPERM || err == ENOTSUP || err == EOPNOTSUPP || err == EMLINK || err == EXDEV;
#else
    (void)err;
    return false;
#endif
}

// A second name for the regular file `from`, failing when `to` exists: a hard link, or where the
// file system has none a copy, written and flushed before it counts.
int linkOrCopy(int dirFd, const char* from, const char* to) {
    if (::linkat(dirFd, from, dirFd, to, 0) == 0) return 0;
    if (!noHardLinks(errno)) return -1;
    Fd in(::openat(dirFd, from, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (in.get() < 0 || ::fstat(in.get(), &st) != 0) return -1;
    if (!S_ISREG(st.st_mode)) {
        errno = EPERM;
        return -1;
    }
    Fd out(::openat(dirFd, to, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (out.get() < 0) return -1;
    std::string text;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(in.get(), buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        if (n == 0) {
            if (writeAll(out.get(), text) && ::fdatasync(out.get()) == 0 && ::close(out.release()) == 0) return 0;
            break;
        }
        text.append(buf, static_cast<size_t>(n));
    }
    const int err = errno;
    ::unlinkat(dirFd, to, 0);
    errno = err;
    return -1;
}

// Anything but a regular file of a settings file's size is damage.
std::string whyNotSettings(const struct stat& st) {
    if (std::string why = whyNotRegular(st); !why.empty()) return why;
    if (st.st_size > SettingsFile::kLargestFile) return "it is larger than a settings file can be";
    return {};
}
}  // namespace

struct SettingsFile::Read {
    enum class Status { Absent, Text, Unusable } status = Status::Absent;
    std::string text;  // the file's text, or why it cannot be read
};

SettingsFile::SettingsFile(fs::path dataDir, SettingsSchema keys, SaveRetry retry)
    : dir_(std::move(dataDir)),
      path_(dir_ / kMain),
      backupPath_(dir_ / kBackup),
      keys_(std::move(keys)),
      retry_(retry) {}

SettingsFile::~SettingsFile() {
    if (writer_) waitForWrites();
    writer_.reset();
}

// Only "does not exist" is absent; every other failure is damage to report.
SettingsFile::Read SettingsFile::readEntry(int dirFd, const char* name) const {
    using S = Read::Status;
    OpenedFile opened = openRegularFile(dirFd, name, O_RDONLY, Links::Refuse);
    if (opened.absent) return {};
    if (!opened) return {S::Unusable, opened.refusal};
    const Fd fd = std::move(opened.fd);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return {S::Unusable, std::strerror(errno)};
    if (std::string why = whyNotSettings(st); !why.empty()) return {S::Unusable, why};
    Read r{S::Text, {}};
    char buf[8192];
    for (;;) {
        ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return {S::Unusable, std::strerror(errno)};
        if (n == 0) break;
        r.text.append(buf, static_cast<size_t>(n));
        if (static_cast<long>(r.text.size()) > kLargestFile) return {S::Unusable, "it is larger than a settings file can be"};
    }
    return r;
}

bool SettingsFile::moveAside(int dirFd, const char* name, const std::string& why, std::string& message) const {
    const std::string head = "settings: " + std::string(name) + (why.empty() ? " was read in part" : " could not be read (" + why + ")");
    const std::string stamp = std::to_string(static_cast<long long>(std::time(nullptr)));
    for (int n = 0;; ++n) {
        const std::string target = std::string(name) + ".damaged-" + stamp + (n ? "-" + std::to_string(n) : "");
        // linkat() fails when the target exists, so an earlier damaged file is never overwritten;
        // it links the entry itself (a link stays a link, a FIFO a FIFO), opening nothing.
        if (::linkat(dirFd, name, dirFd, target.c_str(), 0) == 0) {
            ::unlinkat(dirFd, name, 0);
            message = head + "; kept as " + target;
            dataFolderChanged();  // where the folder is kept elsewhere, the damage moves aside there too
            return true;
        }
        // Without hard links a rename to a name that is free does the same (one thread here).
        if (noHardLinks(errno)) {
            struct stat st {};
            if (::fstatat(dirFd, target.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
                errno = EEXIST;  // taken: the next name
            } else if (errno == ENOENT && ::renameat(dirFd, name, dirFd, target.c_str()) == 0) {
                message = head + "; kept as " + target;
                dataFolderChanged();
                return true;
            }
        }
        if (const int err = errno; err != EEXIST) {
            message = head + " and could not be moved aside: " + std::strerror(err);
            errno = err;
            return false;
        }
    }
}

void SettingsFile::dropStaleTemporaries(int dirFd) const {
    // Left by a writer that was killed between its steps; only one game writes here (the folder lock).
    DIR* d = ::fdopendir(::dup(dirFd));
    if (!d) return;
    while (dirent* e = ::readdir(d)) {
        const std::string_view name = e->d_name;
        if (name.starts_with(kTemporaryPrefix) || name.starts_with(kBackupTemporaryPrefix)) ::unlinkat(dirFd, e->d_name, 0);
    }
    ::closedir(d);
}

// Reads one file of the pair. Values that cannot be used are reported and left out; a file with
// anything wrong in it is moved aside. `unusableLeft` tells that a broken file stays at the name.
std::optional<SettingsStore::Map> SettingsFile::loadFrom(int dirFd, const char* name, bool& unusableLeft) {
    unusableLeft = false;
    const Read r = readEntry(dirFd, name);
    if (r.status == Read::Status::Absent) return std::nullopt;
    std::string message;
    if (r.status == Read::Status::Unusable) {
        unusableLeft = !moveAside(dirFd, name, r.text, message);
        debugLog(message);
        return std::nullopt;
    }
    ParsedSettings parsed = parseSettings(r.text);
    if (!parsed.damage.empty()) {
        unusableLeft = !moveAside(dirFd, name, parsed.damage, message);
        debugLog(message);
        return std::nullopt;
    }
    for (const std::string& line : parsed.droppedLines) debugLog("settings: " + std::string(name) + " " + line + " left out");
    if (!parsed.droppedLines.empty()) {
        unusableLeft = !moveAside(dirFd, name, "", message);
        debugLog(message + "; its other values were carried over");
    }
    for (auto it = parsed.values.begin(); it != parsed.values.end();) {
        const std::string problem = keys_.problemWith(it->first, it->second);
        if (problem.empty()) {
            ++it;
            continue;
        }
        debugLog("settings: " + std::string(name) + ": " + excerpt(it->first) + " " + problem + "; read as absent");
        it = parsed.values.erase(it);
    }
    return std::move(parsed.values);
}

void SettingsFile::load(SettingsStore& store) {
    store.replaceAll({});
    unusableMainLeft_ = false;
    Fd dir(openFolder(dir_));
    if (dir.get() < 0) {
        if (errno != ENOENT) debugLog("settings: the data folder cannot be read: " + std::string(std::strerror(errno)));
        return;
    }
    dropStaleTemporaries(dir.get());
    bool mainLeft = false, backupLeft = false;
    const bool mainPresent = readEntry(dir.get(), kMain).status != Read::Status::Absent;
    if (auto values = loadFrom(dir.get(), kMain, mainLeft)) {
        store.replaceAll(std::move(*values));
        unusableMainLeft_ = mainLeft;
        return;
    }
    unusableMainLeft_ = mainLeft;
    if (auto values = loadFrom(dir.get(), kBackup, backupLeft)) {
        if (mainPresent) debugLog(std::string("settings: restored from the backup ") + kBackup);
        store.replaceAll(std::move(*values));
        return;
    }
    if (mainPresent || backupLeft || readEntry(dir.get(), kBackup).status != Read::Status::Absent)
        debugLog("settings: starting with empty settings");
}

// The atomic steps: a temporary file of this save's own, written and flushed; the present file
// linked as the backup; the temporary renamed over it; the folder synced so the rename holds.
// The main file exists at every moment, so a crash leaves the old or the new values.
SaveOutcome SettingsFile::write(const SettingsStore::Map& values) {
    const std::string failed = std::string("settings: could not save ") + kMain + ": ";
    std::error_code ec;
    fs::create_directories(dir_, ec);
    Fd dir(openFolder(dir_));
    if (dir.get() < 0) return {failed + "the data folder cannot be opened: " + std::strerror(errno), {}};

    SaveOutcome outcome;
    struct stat st {};
    if (unusableMainLeft_ && ::fstatat(dir.get(), kMain, &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT)
        unusableMainLeft_ = false;
    if (unusableMainLeft_) {
        std::string message;
        if (!moveAside(dir.get(), kMain, "unusable", message))
            return {failed + "what is at its name cannot be moved aside (" + std::strerror(errno) + ")", {}};
        unusableMainLeft_ = false;
        outcome.warning = message;
    }

    std::string temporary;
    Fd fd;
    for (int tries = 0; fd.get() < 0; ++tries) {
        temporary = std::string(kTemporaryPrefix) + "-" + std::to_string(::getpid()) + "-" + std::to_string(++temporaries_);
        // O_EXCL: whatever is planted at the name (a link, a FIFO) is never opened.
        fd = Fd(::openat(dir.get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644));
        if (fd.get() < 0 && (errno != EEXIST || tries > 100)) return {failed + std::strerror(errno), outcome.warning};
    }
    const std::string text = formatSettings(values);
    bool ok = writeAll(fd.get(), text) && ::fdatasync(fd.get()) == 0;
    int err = errno;
    ok = ::close(fd.release()) == 0 && ok;
    if (!ok) {
        if (!err) err = errno;
        ::unlinkat(dir.get(), temporary.c_str(), 0);
        return {failed + std::strerror(err), outcome.warning};
    }

    // Keep the present file as the backup, but only a regular file: anything else was reported at load.
    if (::fstatat(dir.get(), kMain, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)) {
        const std::string backupTemporary = std::string(kBackupTemporaryPrefix) + "-" + std::to_string(::getpid());
        ::unlinkat(dir.get(), backupTemporary.c_str(), 0);
        if (linkOrCopy(dir.get(), kMain, backupTemporary.c_str()) != 0 ||
            ::renameat(dir.get(), backupTemporary.c_str(), dir.get(), kBackup) != 0) {
            outcome.warning = std::string("settings: the previous settings could not be kept as ") + kBackup + ": " +
                              std::strerror(errno);
            ::unlinkat(dir.get(), backupTemporary.c_str(), 0);
        }
    }
    if (::renameat(dir.get(), temporary.c_str(), dir.get(), kMain) != 0) {
        err = errno;
        ::unlinkat(dir.get(), temporary.c_str(), 0);
        return {failed + std::strerror(err), outcome.warning};
    }
    if (::fsync(dir.get()) != 0) return {failed + "the folder could not be synced: " + std::strerror(errno), outcome.warning};
    dataFolderChanged();
    return outcome;
}

void SettingsFile::logReports() {
    if (!writer_) return;
    writer_->writeDue();
    for (const std::string& line : writer_->takeReports()) debugLog(line);
    std::optional<std::string> failure;
    {
        std::lock_guard<std::mutex> lock(failureMutex_);
        failure = firstFailure_;
    }
    if (failure && !failureTold_ && tellFailure_) {
        failureTold_ = true;
        tellFailure_(*failure);
    }
}

SettingsWriter& SettingsFile::writer() {
    if (!writer_)
        writer_ = std::make_unique<SettingsWriter>(
            [this](const SettingsStore::Map& v) {
                SaveOutcome outcome = write(v);
                if (!outcome.failure.empty()) {
                    const std::string prefix = std::string("settings: could not save ") + kMain + ": ";
                    std::lock_guard<std::mutex> lock(failureMutex_);
                    if (!firstFailure_)
                        firstFailure_ = outcome.failure.starts_with(prefix) ? outcome.failure.substr(prefix.size()) : outcome.failure;
                }
                return outcome;
            },
            retry_);
    return *writer_;
}

void SettingsFile::saveIfDirty(SettingsStore& store) {
    if (store.dirty()) {
        writer().submit(store.values());
        store.markSaved();
    }
    logReports();
}

bool SettingsFile::save(SettingsStore& store) {
    writer().submit(store.values());
    store.markSaved();
    return waitForWrites();
}

bool SettingsFile::waitForWrites() {
    if (!writer_) return true;
    const bool ok = writer_->waitUntilWritten();
    logReports();
    return ok;
}

}  // namespace engine
