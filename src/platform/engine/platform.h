// What the game may ask of the device: which platform it runs on, opening a link outside the game,
// and quitting.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class PlatformKind { Desktop, Android, IOS };

std::optional<PlatformKind> parsePlatformKind(std::string_view name);
std::string_view platformName(PlatformKind kind);

// Only https: links with no spaces or control characters are opened.
bool isOpenableLink(std::string_view url);

class Platform {
public:
    // Hands the link to the desktop's handler; tests replace it.
    using LinkHandler = std::function<bool(const std::string& url)>;

    PlatformKind kind = PlatformKind::Desktop;
    bool isMobile() const { return kind != PlatformKind::Desktop; }

    // Opens `url` with the link handler when it is an https: link; logs and does nothing otherwise.
    bool openLink(std::string_view url);
    void setLinkHandler(LinkHandler handler) { linkHandler_ = std::move(handler); }

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    LinkHandler linkHandler_;
    bool quitRequested_ = false;
};

// The desktop link handler: runs xdg-open with the address as its one argument, no shell.
bool openWithDesktopHandler(const std::string& url);

}  // namespace engine
