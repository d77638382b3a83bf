// The one way the program opens a file it did not create itself a moment ago: the name is looked
// at first without opening it, then opened without blocking, then looked at again on the open
// descriptor, since the name may have been swapped in between.
#include "engine/safe_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

void FileDescriptor::reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

std::string whyNotRegular(const struct stat& st) {
    if (S_ISLNK(st.st_mode)) return "it is a link";
    if (S_ISDIR(st.st_mode)) return "it is a folder";
    if (!S_ISREG(st.st_mode)) return "it is not a regular file";
    return {};
}

OpenedFile openRegularFile(int dirFd, const char* name, int flags, Links links, mode_t mode) {
    OpenedFile out;
    const bool truncate = (flags & O_TRUNC) != 0;
    flags &= ~O_TRUNC;
    struct stat st {};
    // Refused before it is opened: opening a device or a FIFO can itself wait or do something.
    if (::fstatat(dirFd, name, &st, links == Links::Refuse ? AT_SYMLINK_NOFOLLOW : 0) == 0) {
        if (std::string why = whyNotRegular(st); !why.empty()) {
            out.refusal = why;
            return out;
        }
    } else if (errno != ENOENT) {
        out.refusal = std::strerror(errno);
        return out;
    }
    const int extra = O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (links == Links::Refuse ? O_NOFOLLOW : 0);
    out.fd = FileDescriptor(::openat(dirFd, name, flags | extra, mode));
    if (out.fd.get() < 0) {
        const int err = errno;
        out.absent = err == ENOENT;
        out.refusal = err == ELOOP && links == Links::Refuse ? "it is a link"
                      : err == EISDIR                        ? "it is a folder"
                      : err == ENXIO                         ? "it is not a regular file"
                                                             : std::strerror(err);
        return out;
    }
    if (::fstat(out.fd.get(), &st) != 0) {
        out.refusal = std::strerror(errno);
        out.fd.reset();
        return out;
    }
    if (std::string why = whyNotRegular(st); !why.empty()) {
        out.refusal = why;
        out.fd.reset();
        return out;
    }
    // A regular file: reads and writes may block again, as they do on any disk.
    const int now = ::fcntl(out.fd.get(), F_GETFL);
    if (now >= 0) ::fcntl(out.fd.get(), F_SETFL, now & ~O_NONBLOCK);
    if (truncate && ::ftruncate(out.fd.get(), 0) != 0) {
        out.refusal = std::strerror(errno);
        out.fd.reset();
    }
    return out;
}

int openFolder(const std::filesystem::path& folder) { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

bool writeAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, p + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace engine
