// Reading and creating files the player names, through the one way the program opens files, with
// a size bound on what is read.
#include "app/outside_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/safe_file.h"

namespace app {
namespace {
std::string sizeText(std::size_t bytes) {
    return bytes % (1024 * 1024) == 0 ? std::to_string(bytes / (1024 * 1024)) + " MiB" : std::to_string(bytes) + " bytes";
}
}  // namespace

std::string readOutsideFile(const std::string& path, std::size_t largest, std::string& text) {
    text.clear();
    engine::OpenedFile in = engine::openRegularFile(path, O_RDONLY);
    if (!in) return in.absent ? "there is no such file" : in.refusal;
    struct stat st {};
    std::string why;
    if (::fstat(in.fd.get(), &st) != 0) why = std::strerror(errno);
    else if (static_cast<std::size_t>(st.st_size) > largest) why = "it is larger than " + sizeText(largest);
    char buf[65536];
    while (why.empty()) {
        const ssize_t n = ::read(in.fd.get(), buf, sizeof buf);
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
    if (!why.empty()) text.clear();
    return why;
}

int createOutsideFile(const std::string& path, std::string& why) {
    engine::OpenedFile out = engine::openRegularFile(path, O_WRONLY | O_CREAT | O_TRUNC);
    if (!out) {
        why = out.refusal;
        return -1;
    }
    return out.fd.release();
}

}  // namespace app
