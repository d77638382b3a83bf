// The checked reads of JsonValue. Each read checks the kind first, so nothing below lets a
// nlohmann exception escape; every fault leaves as a ContentError at the value's place.
#include "engine/content/json_value.h"

#include <cctype>
#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

namespace engine::content {
namespace {
using Json = nlohmann::json;

// Longest excerpt of file text in a message; also the length at which a plain key stops being
// written as `.key` in a path.
constexpr std::size_t kExcerptChars = 40;

// Keeps the result within the limit, dots included: a text of 50 chars becomes its first 37 plus
// "...", 40 in all.
std::string cut(std::string s) {
    if (s.size() > kExcerptChars) s = s.substr(0, kExcerptChars - 3) + "...";
    return s;
}

// Lists and objects are named by kind only, so a large one is never written out just to be cut.
// The `replace` handler matters: by default dump() throws on invalid UTF-8, and that nlohmann
// exception would take the place of the fault being reported.
std::string quote(const Json& v) {
    if (v.is_array()) return "a list";
    if (v.is_object()) return "an object";
    return cut(v.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// A stream rather than std::to_string, which would write 0.5 as "0.500000".
std::string range(double lo, double hi) {
    std::ostringstream m;
    m << "must lie between " << lo << " and " << hi;
    return m.str();
}

bool plainKey(std::string_view key) {
    // The cast is needed because std::isalpha and std::isalnum are undefined for negative char
    // values, which bytes of UTF-8 keys can be.
    if (key.empty() || !(std::isalpha(static_cast<unsigned char>(key[0])) || key[0] == '_')) return false;
    for (char c : key)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

// A field's step in a path: `.lanes`, or `["two words"]` for a key that is not a plain name.
std::string keyStep(const std::string& path, std::string_view key) {
    if (plainKey(key) && key.size() <= kExcerptChars) return path.empty() ? std::string(key) : path + "." + std::string(key);
    // Dumping the key as a JSON string supplies the quotes and escapes, so a quote or line break
    // inside a key stays readable in the path. Long plain keys come here too, to be cut.
    return path + "[" + cut(Json(std::string(key)).dump(-1, ' ', false, Json::error_handler_t::replace)) + "]";
}
}  // namespace

// The root value: its path stays empty, which place() reports as "top level".
JsonValue::JsonValue(std::shared_ptr<const Json> document, std::string file)
    : value_(std::move(document)), file_(std::make_shared<const std::string>(std::move(file))) {}

JsonValue::JsonValue(std::shared_ptr<const Json> value, std::shared_ptr<const std::string> file, std::string path)
    : value_(std::move(value)), file_(std::move(file)), path_(std::move(path)) {}

std::string JsonValue::place() const { return path_.empty() ? "top level" : path_; }

// Never returns, so the checks below go straight on to read the value after it.
void JsonValue::fail(const std::string& what) const { throw ContentError(*file_, place(), what); }

// The aliasing shared_ptr points at `value` but shares ownership of the whole document: nothing is
// copied, and a child stays valid after its parent JsonValue is gone. `value` must therefore lie
// inside that document.
JsonValue JsonValue::child(std::string_view key, const Json& value) const {
    return JsonValue(std::shared_ptr<const Json>(value_, &value), file_, keyStep(path_, key));
}

JsonValue JsonValue::entry(std::size_t index, const Json& value) const {
    return JsonValue(std::shared_ptr<const Json>(value_, &value), file_, path_ + "[" + std::to_string(index) + "]");
}

// Whole numbers are accepted as well, and both bounds are inclusive. NaN needs the isfinite test,
// since it compares false with either bound.
double JsonValue::asNumber(double lo, double hi) const {
    if (!json().is_number()) fail("must be a number, not " + quote(json()));
    const double d = json().get<double>();
    if (!std::isfinite(d) || d < lo || d > hi) fail(range(lo, hi) + ", not " + quote(json()));
    return d;
}

// Judged by how the number was parsed, not by its value: 3 passes, while 3.0 is stored as floating
// point and refused.
std::int64_t JsonValue::asInteger(std::int64_t lo, std::int64_t hi) const {
    if (!json().is_number_integer()) fail("must be a whole number, not " + quote(json()));
    // Unsigned values beyond the signed range are out of every range we can be asked for.
    const bool beyond = json().is_number_unsigned() &&
                        json().get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    const std::int64_t n = beyond ? std::numeric_limits<std::int64_t>::max() : json().get<std::int64_t>();
    if (beyond || n < lo || n > hi)
        fail("must lie between " + std::to_string(lo) + " and " + std::to_string(hi) + ", not " + quote(json()));
    return n;
}

bool JsonValue::asBoolean() const {
    if (!json().is_boolean()) fail("must be true or false, not " + quote(json()));
    return json().get<bool>();
}

std::string JsonValue::asText(Blank blank) const {
    if (!json().is_string()) fail(std::string(blank == Blank::Refused ? "must be a non-empty text" : "must be a text") +
                                  ", not " + quote(json()));
    std::string s = json().get<std::string>();
    // Only a text of length zero is refused; one made of spaces passes.
    if (s.empty() && blank == Blank::Refused) fail("must be a non-empty text");
    return s;
}

// A wrong count is reported at the list's own place, a bad component at its index, such as
// `pos[1]`.
glm::vec2 JsonValue::asVec2(double lo, double hi) const {
    if (!json().is_array() || json().size() != 2) fail("must be a list of two numbers");
    const auto xy = asList();
    return {xy[0].asNumber(lo, hi), xy[1].asNumber(lo, hi)};
}

glm::vec3 JsonValue::asVec3(double lo, double hi) const {
    if (!json().is_array() || json().size() != 3) fail("must be a list of three numbers");
    const auto xyz = asList();
    return {xyz[0].asNumber(lo, hi), xyz[1].asNumber(lo, hi), xyz[2].asNumber(lo, hi)};
}

// Both size limits are inclusive. The entries point into the shared document, so they may outlive
// this value.
std::vector<JsonValue> JsonValue::asList(std::size_t minSize, std::size_t maxSize) const {
    if (!json().is_array()) fail("must be a list, not " + quote(json()));
    if (json().size() < minSize) fail("needs at least " + std::to_string(minSize) + " entries");
    if (json().size() > maxSize) fail("holds more than " + std::to_string(maxSize) + " entries");
    std::vector<JsonValue> out;
    out.reserve(json().size());
    for (std::size_t i = 0; i < json().size(); ++i) out.push_back(entry(i, json()[i]));
    return out;
}

bool JsonValue::isList() const { return json().is_array(); }
bool JsonValue::isText() const { return json().is_string(); }
std::string JsonValue::excerpt() const { return quote(json()); }
// Scalars count as 0 here, whereas nlohmann's size() gives 1 for them.
std::size_t JsonValue::size() const { return json().is_structured() ? json().size() : 0; }

void JsonValue::requireObject() const {
    if (!json().is_object()) fail("must be an object, not " + quote(json()));
}

// Does not mark the key as seen: a field that is only tested with has() is still refused by
// rejectUnknown().
bool JsonValue::has(std::string_view key) const {
    return json().is_object() && json().find(key) != json().end();
}

// The key is marked as seen as soon as it is found, before its value is checked. A field holding
// null counts as present, so the `...Or` reads raise a fault for it instead of using their
// fallback.
std::optional<JsonValue> JsonValue::optionalAt(std::string_view key) {
    requireObject();
    const auto it = json().find(key);
    if (it == json().end()) return std::nullopt;
    seen_.emplace(key);
    return child(key, *it);
}

JsonValue JsonValue::at(std::string_view key) {
    std::optional<JsonValue> v = optionalAt(key);
    // Reported at the missing field's own path, `streets[3].lanes`, rather than at the object that
    // lacks it.
    if (!v) throw ContentError(*file_, keyStep(path_, key), "is missing");
    return std::move(*v);
}

double JsonValue::number(std::string_view key, double lo, double hi) { return at(key).asNumber(lo, hi); }
std::int64_t JsonValue::integer(std::string_view key, std::int64_t lo, std::int64_t hi) {
    return at(key).asInteger(lo, hi);
}
bool JsonValue::boolean(std::string_view key) { return at(key).asBoolean(); }
std::string JsonValue::text(std::string_view key, Blank blank) { return at(key).asText(blank); }
glm::vec2 JsonValue::vec2(std::string_view key, double lo, double hi) { return at(key).asVec2(lo, hi); }
glm::vec3 JsonValue::vec3(std::string_view key, double lo, double hi) { return at(key).asVec3(lo, hi); }

// The returned object keeps its own record of seen keys, separate from its parent's. Read its
// fields and call rejectUnknown() on that same value; fetching the object again starts a new
// record.
JsonValue JsonValue::object(std::string_view key) {
    JsonValue v = at(key);
    v.requireObject();
    return v;
}

std::vector<JsonValue> JsonValue::list(std::string_view key, std::size_t minSize, std::size_t maxSize) {
    return at(key).asList(minSize, maxSize);
}

// The fallback is returned as given, without a check against `lo` and `hi`.
double JsonValue::numberOr(std::string_view key, double lo, double hi, double fallback) {
    const auto v = optionalAt(key);
    return v ? v->asNumber(lo, hi) : fallback;
}

std::int64_t JsonValue::integerOr(std::string_view key, std::int64_t lo, std::int64_t hi, std::int64_t fallback) {
    const auto v = optionalAt(key);
    return v ? v->asInteger(lo, hi) : fallback;
}

bool JsonValue::booleanOr(std::string_view key, bool fallback) {
    const auto v = optionalAt(key);
    return v ? v->asBoolean() : fallback;
}

std::string JsonValue::textOr(std::string_view key, std::string fallback, Blank blank) {
    const auto v = optionalAt(key);
    return v ? v->asText(blank) : std::move(fallback);
}

std::optional<JsonValue> JsonValue::optionalObject(std::string_view key) {
    std::optional<JsonValue> v = optionalAt(key);
    if (v) v->requireObject();
    return v;
}

// Call this after every field has been read, optional ones included, as a key not yet asked for
// counts as unknown. It covers this object's own keys only, not those of nested objects, and stops
// at the first unknown one.
void JsonValue::rejectUnknown() const {
    requireObject();
    for (auto it = json().begin(); it != json().end(); ++it)
        if (!seen_.count(it.key())) throw ContentError(*file_, keyStep(path_, it.key()), "is not a known field");
}

}  // namespace engine::content
