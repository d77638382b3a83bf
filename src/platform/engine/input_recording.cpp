// A frame's input as changes, their one-line text form, and the recorder and replayer systems.
// A recording is outside input when it is read back: every item is checked for form and range.
#include "engine/input_recording.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {
namespace {
// Carries one frame's input from the live Input into an InputFrame, out to text, back again and
// into an Input. Recording compares the input at this poll with the copy kept from the last one
// and hands the difference to a sink. Replaying applies such a difference to a private Input that
// builds up over the frames, then copies that whole state over what the devices wrote. Because
// each frame holds only differences, frames must be applied in recorded order from the first. The
// formatter and the item parser share one grammar, so a change to either needs the same change in
// the other.
constexpr size_t kKeyCount = static_cast<size_t>(Key::Count);
constexpr int kMostPointerId = 1023;
constexpr float kFarthestPointer = 1.0e6f;  // pixels: well beyond any screen
constexpr float kStrongestTilt = 1000.0f;   // g
constexpr int kLargestScreen = 16384;

// The shortest form of a float takes about 15 characters at most, so 32 are enough and ec is not
// consulted.
void put(std::string& out, float v) {
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, p);
}
void put(std::string& out, int v) { out += std::to_string(v); }

std::string_view phaseName(PointerPhase p) {
    switch (p) {
    case PointerPhase::Press: return "press";
    case PointerPhase::Drag: return "drag";
    case PointerPhase::Release: return "release";
    }
    // Reached only for a value outside the three enumerators, where the switch returns nothing.
    return "press";
}

// The loop runs one step past the last character so that the final piece is pushed too. The result
// is therefore never empty: "" gives one empty piece, and "k:Left:110" gives "k", "Left" and
// "110". The pieces are views into `text` and must not outlive it.
std::vector<std::string_view> split(std::string_view text, char at) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == at) {
            out.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    return out;
}

template <class T>
bool number(std::string_view text, T& out) {
    // from_chars stops at the first character it cannot use, so "12x" converts 12 and is refused
    // below because p is short of the end.
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec != std::errc() || p != text.data() + text.size() || text.empty()) return false;
    // from_chars accepts "inf" and "nan". A NaN would also pass a test such as v < -1 || v > 1, so
    // the callers' range checks depend on this line.
    if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
    return true;
}

bool flag(char c, bool& out) {
    if (c != '0' && c != '1') return false;
    out = c == '1';
    return true;
}
}  // namespace

InputFrame inputChanges(const Input& before, const Input& now) {
    InputFrame f;
    for (size_t i = 1; i < kKeyCount; ++i) {
        const Key k = static_cast<Key>(i);
        // The edges are tested as well as the held state: a tap that begins and ends between two
        // polls leaves held at 0 both times, and only down and up show it (011).
        if (now.key(k) != before.key(k) || now.keyDown(k) || now.keyUp(k))
            f.keys.push_back({k, now.key(k), now.keyDown(k), now.keyUp(k)});
    }
    // Goes through the same list of names that parseInputItem accepts, so a recorded axis name can
    // be read back.
    for (const std::string_view name : axes::all) {
        const auto& was = before.axisValues();
        const auto& is = now.axisValues();
        const auto it = is.find(std::string(name));
        if (it == is.end()) continue;
        const auto old = was.find(std::string(name));
        // An axis with no earlier entry counts as changed, even when its value is 0.
        if (old == was.end() || old->second != it->second) f.axes.emplace_back(name, it->second);
    }
    if (now.acceleration != before.acceleration) f.acceleration = now.acceleration;
    if (now.screenSize != before.screenSize) f.screenSize = now.screenSize;
    f.pointers = now.pointerEvents();
    return f;
}

void applyInputChanges(Input& state, const InputFrame& f) {
    // Must come first. Keys missing from `f` are not touched below, so this is the only step here
    // that can end their down and up marks from the frame before.
    state.beginFrame();
    for (const auto& k : f.keys) state.restoreKey(k.key, k.held, k.down, k.up);
    for (const auto& [name, v] : f.axes) state.setAxis(name, v);
    if (f.acceleration) state.acceleration = *f.acceleration;
    if (f.screenSize) state.screenSize = *f.screenSize;
    for (const PointerEvent& e : f.pointers) state.addPointerEvent(e);
}

std::string formatInputFrame(const InputFrame& f) {
    std::string out;
    auto item = [&](char kind) {
        if (!out.empty()) out += ' ';
        out += kind;
        out += ':';
    };
    for (const auto& k : f.keys) {
        item('k');
        // A key name must hold neither ':' nor a space, since those divide fields and items.
        out += keyName(k.key);
        out += ':';
        out += k.held ? '1' : '0';
        out += k.down ? '1' : '0';
        out += k.up ? '1' : '0';
    }
    for (const auto& [name, v] : f.axes) {
        item('a');
        out += name;
        out += ':';
        put(out, v);
    }
    if (f.acceleration) {
        item('t');
        put(out, f.acceleration->x);
        out += ':';
        put(out, f.acceleration->y);
        out += ':';
        put(out, f.acceleration->z);
    }
    if (f.screenSize) {
        item('s');
        put(out, f.screenSize->x);
        out += ':';
        put(out, f.screenSize->y);
    }
    for (const PointerEvent& e : f.pointers) {
        item('p');
        put(out, e.pointerId);
        out += ':';
        out += phaseName(e.phase);
        out += ':';
        put(out, e.position.x);
        out += ':';
        put(out, e.position.y);
    }
    return out;
}

// Each branch fills a local value and stores it in `f` only after its last check, so a refused
// item leaves the frame as it was.
std::string parseInputItem(std::string_view item, InputFrame& f) {
    const std::vector<std::string_view> part = split(item, ':');
    const std::string_view kind = part[0];
    // Counts the fields after the kind: "p:0:press:640:102.5" has five parts and passes fields(4).
    // It stands first in each condition because the indexing after it relies on the count.
    auto fields = [&](size_t n) { return part.size() == n + 1; };
    if (kind == "k") {
        if (!fields(2) || part[2].size() != 3) return "a key needs a name and three flags";
        InputFrame::KeyState k;
        k.key = keyNamed(part[1]);
        // At most 20 characters of the unknown name are quoted, which bounds the message whatever
        // the recording holds.
        if (k.key == Key::Unknown) return "there is no key \"" + std::string(part[1].substr(0, 20)) + "\"";
        if (!flag(part[2][0], k.held) || !flag(part[2][1], k.down) || !flag(part[2][2], k.up))
            return "a key's flags are 0 or 1";
        // Two states for one key would make the result depend on their order in the line.
        if (std::any_of(f.keys.begin(), f.keys.end(), [&](const auto& o) { return o.key == k.key; }))
            return "the key " + std::string(part[1]) + " appears twice in one frame";
        f.keys.push_back(k);
        return "";
    }
    if (kind == "a") {
        if (!fields(2)) return "an axis needs a name and a value";
        const auto* known = std::find(std::begin(axes::all), std::end(axes::all), part[1]);
        if (known == std::end(axes::all)) return "there is no axis \"" + std::string(part[1].substr(0, 20)) + "\"";
        float v = 0;
        if (!number(part[2], v) || v < -1.0f || v > 1.0f) return "an axis lies between -1 and 1";
        if (std::any_of(f.axes.begin(), f.axes.end(), [&](const auto& o) { return o.first == part[1]; }))
            return "the axis " + std::string(part[1]) + " appears twice in one frame";
        f.axes.emplace_back(std::string(*known), v);
        return "";
    }
    if (kind == "t") {
        glm::vec3 g;
        if (!fields(3) || !number(part[1], g.x) || !number(part[2], g.y) || !number(part[3], g.z))
            return "a tilt needs three numbers";
        if (glm::any(glm::greaterThan(glm::abs(g), glm::vec3(kStrongestTilt)))) return "a tilt beyond 1000 g";
        if (f.acceleration) return "two tilts in one frame";
        f.acceleration = g;
        return "";
    }
    if (kind == "s") {
        glm::ivec2 s;
        if (!fields(2) || !number(part[1], s.x) || !number(part[2], s.y) || s.x < 1 || s.y < 1 ||
            s.x > kLargestScreen || s.y > kLargestScreen)
            return "a screen size needs a width and a height from 1 to 16384";
        if (f.screenSize) return "two screen sizes in one frame";
        f.screenSize = s;
        return "";
    }
    if (kind == "p") {
        PointerEvent e;
        if (!fields(4) || !number(part[1], e.pointerId) || e.pointerId < 0 || e.pointerId > kMostPointerId)
            return "a pointer needs an id from 0 to 1023, a phase and a position";
        if (part[2] == "press") e.phase = PointerPhase::Press;
        else if (part[2] == "drag") e.phase = PointerPhase::Drag;
        else if (part[2] == "release") e.phase = PointerPhase::Release;
        else return "a pointer's phase is press, drag or release";
        if (!number(part[3], e.position.x) || !number(part[4], e.position.y) ||
            std::abs(e.position.x) > kFarthestPointer || std::abs(e.position.y) > kFarthestPointer)
            return "a pointer's position is two numbers of pixels";
        // No check for duplicates here, unlike keys and axes: one pointer may have several events
        // in a frame, and their order is kept.
        f.pointers.push_back(e);
        return "";
    }
    // An empty item ends here too, since its only part is "" and matches no kind.
    return "an unknown item \"" + std::string(item.substr(0, 20)) + "\"";
}

void InputRecorder::pollInput(Input& input) {
    // The frame is a temporary that ends with this call, so a sink that wants to keep it must copy
    // it. An empty sink_ would throw.
    sink_(inputChanges(last_, input));
    // Copied after the comparison, so the next poll is measured against this one. The first poll
    // is measured against a default Input.
    last_ = input;
}

void InputReplayer::pollInput(Input& input) {
    const InputFrame* f = next_();
    if (f) applyInputChanges(state_, *f);
    else state_.beginFrame();
    // Whatever the devices wrote this frame is replaced, key by key: the game's own marks on the
    // input (a press taken by a dialog) stay as the game left them.
    input.beginFrame();
    // Every key from 1 up is written, held or not, so a key pressed on the real device does not
    // leak into the replay.
    for (size_t i = 1; i < kKeyCount; ++i) {
        const Key k = static_cast<Key>(i);
        input.restoreKey(k, state_.key(k), state_.keyDown(k), state_.keyUp(k));
    }
    for (const auto& [name, v] : state_.axisValues()) input.setAxis(name, v);
    input.acceleration = state_.acceleration;
    input.screenSize = state_.screenSize;
    for (const PointerEvent& e : state_.pointerEvents()) input.addPointerEvent(e);
}

}  // namespace engine
