// Platform identity, the link opener and the quit request.
#include "engine/platform.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>

#include "engine/log.h"

// Converts platform names to kinds and back, and opens links by checking the address before a
// handler sees it. openLink refuses what isOpenableLink rejects, then prefers the installed
// handler and falls back to spawning xdg-open, which receives the environment declared here.
extern char** environ;

namespace engine {

std::optional<PlatformKind> parsePlatformKind(std::string_view name) {
    if (name == "desktop") return PlatformKind::Desktop;
    if (name == "android") return PlatformKind::Android;
    if (name == "ios") return PlatformKind::IOS;
    return std::nullopt;
}

std::string_view platformName(PlatformKind kind) {
    switch (kind) {
        case PlatformKind::Desktop: return "desktop";
        case PlatformKind::Android: return "android";
        case PlatformKind::IOS: return "ios";
    }
    // Reached only by a value outside the enum, which the switch does not match.
    return "desktop";
}

bool isOpenableLink(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() <= scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    // Bytes above 0x7f pass, so unescaped UTF-8 is accepted.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

bool Platform::openLink(std::string_view url) {
    if (!isOpenableLink(url)) {
        debugLog("link not opened: only https links are opened");
        return false;
    }
    const std::string address(url);
    return linkHandler_ ? linkHandler_(address) : openWithDesktopHandler(address);
}

bool openWithDesktopHandler(const std::string& url) {
#ifdef __EMSCRIPTEN__
    // A page starts no programs: the web backend installs its own handler.
    (void)url;
    debugLog("link not opened: no link handler in this build");
    return false;
#endif
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        debugLog("link not opened: no desktop link handler (xdg-open)");
        return false;
    }
    // xdg-open hands over to the browser and returns at once; reap it so it leaves no zombie.
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace engine
