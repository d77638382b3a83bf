// Reading and creating files the player names, without blocking and without surprises.
#include "app/outside_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace app {
namespace {
std::string whyNotRegular(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) return "it is a folder";
    if (!S_ISREG(st.st_mode)) return "it is not a regular file";
    return "";
}

std::string sizeText(std::size_t bytes) {
    return bytes % (1024 * 1024) == 0 ? std::to_string(bytes / (1024 * 1024)) + " MiB" : std::to_string(bytes) + " bytes";
}
}  // namespace

std::string readOutsideFile(const std::string& path, std::size_t largest, std::string& text) {
    text.clear();
    // Non-blocking, so that opening a FIFO does not wait for a writer; it is then refused as such.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? "there is no such file" : std::strerror(errno);
    struct stat st {};
    std::string why;
    if (::fstat(fd, &st) != 0) why = std::strerror(errno);
    else why = whyNotRegular(st);
    if (why.empty() && static_cast<std::size_t>(st.st_size) > largest) why = "it is larger than " + sizeText(largest);
    char buf[65536];
    while (why.empty()) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = std::strerror(errno);
            break;
        }
        if (n == 0) break;
        text.append(buf, static_cast<std::size_t>(n));
        // It may have grown since it was measured.
        if (text.size() > largest) why = "it is larger than " + sizeText(largest);
    }
    ::close(fd);
    if (!why.empty()) text.clear();
    return why;
}

int createOutsideFile(const std::string& path, std::string& why) {
    // Non-blocking: a FIFO without a reader fails at once, one with a reader is refused below.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = errno == ENXIO ? "it is not a regular file" : std::strerror(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) why = std::strerror(errno);
    else why = whyNotRegular(st);
    // Emptied only once it is known to be a regular file.
    if (why.empty() && ::ftruncate(fd, 0) != 0) why = std::strerror(errno);
    if (why.empty() && ::fcntl(fd, F_SETFL, 0) != 0) why = std::strerror(errno);
    if (!why.empty()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace app
