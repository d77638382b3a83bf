// Reading a content file into a JsonValue. A scan before the parser refuses what the parser would
// choke on or pass on to us in a form we cannot report well: nesting too deep to walk safely and
// numbers beyond a double. The parser's own messages quote the text they stopped at, so only their
// position is kept.
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/json_value.h"
#include "engine/safe_file.h"

namespace engine::content {
namespace {
using Json = nlohmann::json;

std::string lineAndColumn(std::string_view text, std::size_t offset) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

bool startsNumber(char c) { return c == '-' || (c >= '0' && c <= '9'); }
bool inNumber(char c) { return startsNumber(c) || c == '+' || c == '.' || c == 'e' || c == 'E'; }

// Walks the text as the parser will, outside strings only; the parser still judges the syntax.
void scan(std::string_view text, const std::string& file) {
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth)
                throw ContentError(file, lineAndColumn(text, i),
                                   "nests deeper than " + std::to_string(kMaxDepth) + " levels");
        } else if (c == ']' || c == '}') {
            --depth;
        } else if (startsNumber(c)) {
            const std::size_t start = i;
            while (i + 1 < text.size() && inNumber(text[i + 1])) ++i;
            const std::string token(text.substr(start, i - start + 1));
            if (std::isinf(std::strtod(token.c_str(), nullptr)))
                throw ContentError(file, lineAndColumn(text, start), "holds a number too large to read");
        }
    }
}
}  // namespace

JsonValue parseJson(std::string_view text, std::string file) {
    scan(text, file);
    auto document = std::make_shared<Json>();
    try {
        *document = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        throw ContentError(file, lineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0), "not valid JSON");
    } catch (const Json::out_of_range&) {
        // The scan finds large numbers first; this is the parser's own word for one it missed.
        throw ContentError(file, "", "holds a number too large to read");
    } catch (const Json::exception&) {
        throw ContentError(file, "", "cannot be read as JSON");
    }
    return JsonValue(std::move(document), std::move(file));
}

JsonValue readJsonFile(const std::filesystem::path& path) {
    const std::string file = path.string();
    // Only a regular file, opened without waiting: a FIFO at the name must not hold the start.
    OpenedFile in = openRegularFile(path, O_RDONLY);
    if (!in) throw ContentError(file, "", "cannot be read");
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(in.fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw ContentError(file, "", "cannot be read");
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.size() > kMaxFileBytes)
            throw ContentError(file, "", "is larger than " + std::to_string(kMaxFileBytes >> 20) + " MB");
    }
    return parseJson(text, file);
}

}  // namespace engine::content
