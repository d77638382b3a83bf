// Text format, one key a line, closed by an end line that counts them so a cut-off file shows:
//   busgame-settings 1
//   int cash 1500
//   float music 0.75
//   end 2
// Keys are percent-escaped where they hold spaces, control characters or '%'. Lines may end in
// CRLF (the file was opened in a Windows editor) and blank lines are ignored.
#include "engine/settings_format.h"

#include <charconv>
#include <cstdio>
#include <sstream>

namespace engine {
namespace {
// Turns a settings map into text and back. Writing gives each value one line and ends with their
// count; reading splits the text into lines and fields, puts good entries in the map and sorts
// trouble into two kinds. A bad entry line is dropped and the rest kept, while a wrong header, end
// line or count is damage that voids the whole result. Keys are escaped on the way out and
// unescaped on the way in, so a key's own spaces or newlines cannot split a line.
constexpr std::string_view kHeader = "busgame-settings 1";

std::string escapeKey(std::string_view key) {
    std::string out;
    // Unsigned matters: as negative chars, bytes from 0x80 up would pass the `<= 0x20` test and be
    // escaped. They go through as they are.
    for (unsigned char c : key) {
        if (c <= 0x20 || c == 0x7f || c == '%') {
            // Holds '%', two hex digits and the terminating zero: "a b" becomes "a%20b".
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

bool unescapeKey(std::string_view text, std::string& out) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Two characters must follow the '%': "%2" fails here, since 0 + 2 >= 2.
        if (i + 2 >= text.size()) return false;
        unsigned value = 0;
        auto [p, ec] = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
        // Both digits must be consumed: "%2G" stops after the 2 and is refused. `out` may then
        // hold part of the key, which readEntry discards.
        if (ec != std::errc() || p != text.data() + i + 3) return false;
        out += static_cast<char>(value);
        i += 2;
    }
    return true;
}

template <class T>
bool parseNumber(std::string_view text, T& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole field must be the number, so "12x" fails, as does "1.5" for an int. A value out of
    // the type's range fails through `ec`.
    return ec == std::errc() && p == text.data() + text.size();
}

std::vector<std::string_view> fields(std::string_view line) {
    // The views point into `line`, so they are valid only while the parsed text lives.
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// Why an entry line cannot be read, or empty when it was read into `values`.
std::string readEntry(const std::vector<std::string_view>& f, SettingsStore::Map& values) {
    if (f.size() != 3) return "not a type, a key and a value";
    std::string name;
    if (!unescapeKey(f[1], name)) return "a broken key '" + excerpt(f[1]) + "'";
    // The first value wins, even when the second has another type.
    if (values.count(name)) return name + " appears a second time";
    if (f[0] == "int") {
        std::int32_t v = 0;
        if (!parseNumber(f[2], v)) return "'" + excerpt(f[2]) + "' is not a 32-bit integer";
        values.emplace(std::move(name), v);
    } else if (f[0] == "float") {
        float v = 0;
        if (!parseNumber(f[2], v)) return "'" + excerpt(f[2]) + "' is not a float";
        values.emplace(std::move(name), v);
    } else {
        return "unknown type '" + excerpt(f[0]) + "'";
    }
    return {};
}
}  // namespace

std::string formatSettings(const SettingsStore::Map& values) {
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
    // Must equal the number of entry lines above, or parseSettings rejects the file.
    out += "end " + std::to_string(values.size()) + "\n";
    return out;
}

ParsedSettings parseSettings(std::string_view text) {
    ParsedSettings r;
    bool headerSeen = false, endSeen = false;
    size_t entries = 0, lineNo = 0;
    if (text.empty()) r.damage = "it is empty";
    while (!text.empty() && r.damage.empty()) {
        const size_t nl = text.find('\n');
        // Without a final newline `nl` is npos and the line is all that remains, so the last line
        // needs none.
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const auto f = fields(line);
        if (f.empty()) continue;
        const std::string where = "line " + std::to_string(lineNo);
        if (!headerSeen) {
            if (line != kHeader) r.damage = "it does not start with the line '" + std::string(kHeader) + "'";
            headerSeen = true;
        } else if (endSeen) {
            r.droppedLines.push_back(where + " (it follows the end line)");
        } else if (f[0] == "end") {
            size_t count = 0;
            if (f.size() != 2 || !parseNumber(f[1], count))
                r.damage = where + " is a broken end line";
            else if (count != entries)
                r.damage = "its end line counts " + std::to_string(count) + " values, the file holds " +
                           std::to_string(entries);
            endSeen = true;
        } else {
            // Counted before it is read, so a dropped line still matches the end line: with two
            // entries, one unreadable, "end 2" holds and the other value survives.
            ++entries;
            if (std::string why = readEntry(f, r.values); !why.empty()) r.droppedLines.push_back(where + " (" + why + ")");
        }
    }
    // Reached when the text has only blank lines.
    if (r.damage.empty() && !headerSeen) r.damage = "it holds no settings";
    if (r.damage.empty() && !endSeen) r.damage = "it was cut off before its end line";
    if (!r.damage.empty()) {
        // Damage leaves no partial values, so callers must check it before using the map.
        r.values.clear();
        r.droppedLines.clear();
    }
    return r;
}

}  // namespace engine
