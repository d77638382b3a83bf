// JsonValue: one value of a content file together with its place in it, read through checked
// accessors so that every content file fails the same way: ContentError "FILE: PLACE: WHAT".
//
//   engine::content::JsonValue root = engine::content::readJsonFile(folder / "town.json");
//   for (engine::content::JsonValue& street : root.list("streets", 1)) {
//       Street s;
//       s.name = street.text("name");
//       s.lanes = static_cast<int>(street.integer("lanes", 1, 4));
//       s.width = street.numberOr("width", 2.0, 20.0, 7.0);       // optional, 7 when absent
//       s.start = street.vec2("start", -5000.0, 5000.0);
//       if (s.lanes > 2 && s.width < 6.0) street.at("width").fail("is too narrow for three lanes");
//       street.rejectUnknown();                                  // "streets[2].lane: is not a known field"
//   }
//   root.rejectUnknown();
//
// Every keyed read marks its key as seen; rejectUnknown() then reports the first field nobody read.
// Numbers must be finite and inside [lo, hi]; a whole number must be written without a fraction.
// Messages quote at most a short excerpt of a value, never a whole list or object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/content/content_error.h"

namespace engine::content {

// Whether an empty text is a value or a fault.
enum class Blank { Refused, Allowed };

class JsonValue {
public:
    static constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

    // The root of a document; `file` names it in messages.
    JsonValue(std::shared_ptr<const nlohmann::json> document, std::string file);

    // --- where it is
    const std::string& file() const { return *file_; }
    // `streets[3].lanes`; "top level" for the root.
    std::string place() const;
    // Throws ContentError at this value's place.
    [[noreturn]] void fail(const std::string& what) const;

    // --- this value itself (list entries, or a field fetched with at())
    double asNumber(double lo, double hi) const;
    std::int64_t asInteger(std::int64_t lo, std::int64_t hi) const;
    bool asBoolean() const;
    std::string asText(Blank blank = Blank::Refused) const;
    glm::vec2 asVec2(double lo, double hi) const;  // [x, y], each in [lo, hi]
    glm::vec3 asVec3(double lo, double hi) const;  // [x, y, z], each in [lo, hi]
    std::vector<JsonValue> asList(std::size_t minSize = 0, std::size_t maxSize = kNoLimit) const;
    bool isList() const;
    bool isText() const;
    // This value as messages quote it: a scalar as written, cut to about 40 characters; a list or
    // an object by its kind only.
    std::string excerpt() const;
    std::size_t size() const;  // entries of a list or fields of an object, 0 otherwise

    // --- required fields of this object: a missing one "is missing"
    JsonValue at(std::string_view key);  // any kind of value
    double number(std::string_view key, double lo, double hi);
    std::int64_t integer(std::string_view key, std::int64_t lo, std::int64_t hi);
    bool boolean(std::string_view key);
    std::string text(std::string_view key, Blank blank = Blank::Refused);
    glm::vec2 vec2(std::string_view key, double lo, double hi);
    glm::vec3 vec3(std::string_view key, double lo, double hi);
    JsonValue object(std::string_view key);
    std::vector<JsonValue> list(std::string_view key, std::size_t minSize = 0, std::size_t maxSize = kNoLimit);

    // --- optional fields: absent gives the fallback; present is checked as above
    bool has(std::string_view key) const;  // does not count as reading it
    double numberOr(std::string_view key, double lo, double hi, double fallback);
    std::int64_t integerOr(std::string_view key, std::int64_t lo, std::int64_t hi, std::int64_t fallback);
    bool booleanOr(std::string_view key, bool fallback);
    std::string textOr(std::string_view key, std::string fallback, Blank blank = Blank::Refused);
    std::optional<JsonValue> optionalObject(std::string_view key);
    std::optional<JsonValue> optionalAt(std::string_view key);

    // Fails at the first field of this object that no read above has asked for.
    void rejectUnknown() const;

private:
    JsonValue(std::shared_ptr<const nlohmann::json> value, std::shared_ptr<const std::string> file,
              std::string path);
    const nlohmann::json& json() const { return *value_; }
    void requireObject() const;
    JsonValue child(std::string_view key, const nlohmann::json& value) const;
    JsonValue entry(std::size_t index, const nlohmann::json& value) const;

    std::shared_ptr<const nlohmann::json> value_;  // shares ownership of the whole document
    std::shared_ptr<const std::string> file_;
    std::string path_;
    std::set<std::string, std::less<>> seen_;
};

// Reads and parses a content file. Parse faults name the line and column, never the text there
// (a file may hold a key that must not reach a log); nesting deeper than kMaxDepth and numbers too
// large for a double are refused the same way.
JsonValue readJsonFile(const std::filesystem::path& path);
// The same from text; `file` is what messages call it.
JsonValue parseJson(std::string_view text, std::string file);

inline constexpr int kMaxDepth = 100;
inline constexpr std::size_t kMaxFileBytes = 16u << 20;

}  // namespace engine::content
