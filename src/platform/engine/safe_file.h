// Opening files that someone else may have put in place: never blocking (a FIFO nobody reads or
// writes, a device), regular files only, and inside the data folder never through a link.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <utility>

namespace engine {

// A file descriptor that closes itself.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }
    void reset();

private:
    int fd_;
};

// Why what `st` describes is not a plain file to read or write, or "" when it is.
std::string whyNotRegular(const struct stat& st);

enum class Links { Follow, Refuse };

struct OpenedFile {
    FileDescriptor fd;
    bool absent = false;   // nothing is at the name (and `flags` did not create it)
    std::string refusal;   // why it was not opened: "it is a link", "it is a folder", a system error
    explicit operator bool() const { return fd.get() >= 0; }
};

// Opens `name` under the folder `dirFd` (AT_FDCWD: relative to the working folder) with `flags`
// (O_RDONLY, O_WRONLY | O_APPEND | O_CREAT, ...) and hands back a blocking descriptor of a regular
// file, or why not. Nothing at the name is opened that is not a regular file; with Links::Refuse
// a link at the name is refused too. O_TRUNC is carried out only once the file is known to be
// regular.
OpenedFile openRegularFile(int dirFd, const char* name, int flags, Links links, mode_t mode = 0644);
inline OpenedFile openRegularFile(const std::filesystem::path& file, int flags, Links links = Links::Follow,
                                  mode_t mode = 0644) {
    return openRegularFile(AT_FDCWD, file.c_str(), flags, links, mode);
}

// A folder, opened to name files relative to it; -1 with errno set when it cannot be.
int openFolder(const std::filesystem::path& folder);

// Writes all of `size` bytes, through interrupted and short writes.
bool writeAll(int fd, const void* data, std::size_t size);

}  // namespace engine
