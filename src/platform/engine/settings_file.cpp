// Text format, one key a line, closed by an end line that counts them so a cut-off file shows:
//   busgame-settings 1
//   int cash 1500
//   float music 0.75
//   end 2
// Keys are percent-escaped where they hold spaces, control characters or '%'.
#include "engine/settings_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include "engine/log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {
constexpr const char* kHeader = "busgame-settings 1";

std::string escapeKey(std::string_view key) {
    std::string out;
    for (unsigned char c : key) {
        if (c <= 0x20 || c == 0x7f || c == '%') {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::optional<std::string> unescapeKey(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;
        unsigned value = 0;
        auto [p, ec] = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
        if (ec != std::errc() || p != text.data() + i + 3) return std::nullopt;
        out += static_cast<char>(value);
        i += 2;
    }
    return out;
}

template <class T>
bool parseNumber(std::string_view text, T& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

SettingsFile::SettingsFile(fs::path dataDir)
    : dir_(std::move(dataDir)),
      path_(dir_ / "settings.txt"),
      backupPath_(dir_ / "settings.txt.bak"),
      tempPath_(dir_ / "settings.txt.tmp") {}

std::string SettingsFile::format(const SettingsStore::Map& values) {
    std::string out = std::string(kHeader) + "\n";
    char buf[64];
    for (const auto& [key, value] : values) {
        if (auto* i = std::get_if<std::int32_t>(&value)) {
            auto [p, ec] = std::to_chars(buf, buf + sizeof buf, *i);
            out += "int " + escapeKey(key) + " " + std::string(buf, p) + "\n";
        } else {
            // Shortest form that reads back to the same float.
            auto [p, ec] = std::to_chars(buf, buf + sizeof buf, std::get<float>(value));
            out += "float " + escapeKey(key) + " " + std::string(buf, p) + "\n";
        }
    }
    out += "end " + std::to_string(values.size()) + "\n";
    return out;
}

std::optional<SettingsStore::Map> SettingsFile::parse(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) return std::nullopt;
    SettingsStore::Map values;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string kind, key, value, extra;
        if (!(fields >> kind >> key)) return std::nullopt;
        if (kind == "end") {
            size_t count = 0;
            if (!parseNumber(key, count) || count != values.size() || (fields >> extra)) return std::nullopt;
            if (std::getline(in, line)) return std::nullopt;  // nothing may follow the end line
            return values;
        }
        if (!(fields >> value) || (fields >> extra)) return std::nullopt;
        auto name = unescapeKey(key);
        if (!name || values.count(*name)) return std::nullopt;
        if (kind == "int") {
            std::int32_t v = 0;
            if (!parseNumber(value, v)) return std::nullopt;
            values.emplace(*name, v);
        } else if (kind == "float") {
            float v = 0;
            if (!parseNumber(value, v)) return std::nullopt;
            values.emplace(*name, v);
        } else {
            return std::nullopt;
        }
    }
    return std::nullopt;  // no end line: cut off
}

std::optional<SettingsStore::Map> SettingsFile::readFile(const fs::path& p, bool& exists) const {
    std::ifstream in(p, std::ios::binary);
    exists = static_cast<bool>(in);
    if (!exists) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str());
}

void SettingsFile::moveAside(const fs::path& p) const {
    const std::string stamp = std::to_string(static_cast<long long>(std::time(nullptr)));
    for (int n = 0;; ++n) {
        fs::path target = p;
        target += ".damaged-" + stamp + (n ? "-" + std::to_string(n) : "");
        // link() fails when the target exists, so an earlier damaged file is never overwritten.
        if (::link(p.c_str(), target.c_str()) == 0) {
            ::unlink(p.c_str());
            debugLog("settings: " + p.filename().string() + " could not be read; kept as " +
                     target.filename().string());
            return;
        }
        if (errno != EEXIST) {
            debugLog("settings: " + p.filename().string() + " could not be read nor moved aside: " +
                     std::strerror(errno));
            return;
        }
    }
}

void SettingsFile::load(SettingsStore& store) {
    bool exists = false;
    if (auto values = readFile(path_, exists)) {
        store.replaceAll(std::move(*values));
        return;
    }
    if (exists) moveAside(path_);
    bool backupExists = false;
    if (auto values = readFile(backupPath_, backupExists)) {
        if (exists) debugLog("settings: restored from the backup " + backupPath_.filename().string());
        store.replaceAll(std::move(*values));
        return;
    }
    if (backupExists) moveAside(backupPath_);
    if (exists || backupExists) debugLog("settings: starting with empty settings");
    store.replaceAll({});
}

bool SettingsFile::saveIfDirty(SettingsStore& store) { return store.dirty() ? save(store) : true; }

bool SettingsFile::save(SettingsStore& store) {
    std::error_code ec;
    fs::create_directories(dir_, ec);
    const std::string text = format(store.values());
    int fd = ::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0 && writeAll(fd, text) && ::fdatasync(fd) == 0;
    if (fd >= 0) ok = (::close(fd) == 0) && ok;
    if (ok) {
        // Keep the present file as the backup, then put the new one in its place. The main file
        // exists at every moment: a crash leaves the old or the new values.
        const fs::path backupTemp = fs::path(backupPath_).concat(".tmp");
        ::unlink(backupTemp.c_str());
        if (::link(path_.c_str(), backupTemp.c_str()) == 0) ::rename(backupTemp.c_str(), backupPath_.c_str());
        ok = ::rename(tempPath_.c_str(), path_.c_str()) == 0;
    }
    if (!ok) {
        debugLog("settings: could not save " + path_.string() + ": " + std::strerror(errno));
        return false;
    }
    store.markSaved();
    return true;
}

}  // namespace engine
