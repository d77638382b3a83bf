// Reading scripts: every line is checked before the run starts, so a typo never surfaces halfway.
#include "app/script.h"

#include <array>
#include <charconv>
#include <cmath>

#include "engine/text_excerpt.h"

namespace app::script {
namespace {

// No run lasts a day of game time: a longer wait is a slip of the keyboard, not a plan.
constexpr int kLongestWaitSeconds = 24 * 60 * 60;
// Counted at 60 frames a second: 86,400 s makes 5,184,000 frames, well within an int.
constexpr int kLongestWaitFrames = kLongestWaitSeconds * 60;


// The carriage return is taken off too, so a script with Windows line ends reads the same. The
// result is a view into the text it was given.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The next word, and what is left after it.
std::string_view word(std::string_view& rest) {
    rest = trim(rest);
    const size_t end = rest.find_first_of(" \t");
    const std::string_view w = rest.substr(0, end);
    // What is left is trimmed already, so rest.empty() really means that no word follows;
    // nothingMore depends on that.
    rest = end == std::string_view::npos ? std::string_view{} : trim(rest.substr(end));
    return w;
}

// The whole word must be a number. from_chars also accepts "inf" and "nan", which would slip past
// or upset later comparisons, hence the isfinite test.
bool toDouble(std::string_view text, double& out) {
    if (text.empty()) return false;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size() && std::isfinite(out);
}

// "2.5" stops at the point and is refused, as is a number too big for an int.
bool toInt(std::string_view text, int& out) {
    if (text.empty()) return false;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}

// A value written out, with the quotes round it taken off when it has them.
std::string unquoted(std::string_view text) {
    // Needs two characters, so a lone quote stays as it is. Only the outer pair goes, and spaces
    // inside it are kept. A bare pair of quotes gives an empty text, which the callers refuse.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    return std::string(text);
}

// Reads one line that is not blank or a comment into `step`; returns why not, or "".
std::string readStep(std::string_view line, Step& step) {
    // `rest` is the reading position: word moves it on, and the two helpers below share it by
    // reference. The step is filled in along the way, so after an error it is half done and parse
    // drops it.
    std::string_view rest = line;
    const std::string_view verb = word(rest);
    // A name is a single word, and quotes are not taken off it. "press Play Game" reads the name
    // Play, and nothingMore then refuses Game.
    auto needName = [&](const char* what) -> std::string {
        step.name = std::string(word(rest));
        return step.name.empty() ? std::string(verb) + " needs " + what : "";
    };
    auto nothingMore = [&]() -> std::string { return rest.empty() ? "" : "unexpected \"" + engine::excerpt(rest) + "\""; };

    if (verb == "press") {
        step.action = Action::Press;
        if (auto e = needName("a button's name"); !e.empty()) return e;
        return nothingMore();
    }
    if (verb == "key") {
        step.action = Action::Key;
        if (auto e = needName("a key's name"); !e.empty()) return e;
        // Looked up now and kept in the step, so an unknown key is refused before the run starts.
        step.key = keyNamed(step.name);
        if (step.key == engine::Key::Unknown) return "there is no key \"" + engine::excerpt(step.name) + "\"";
        return nothingMore();
    }
    if (verb == "slider") {
        step.action = Action::Slider;
        if (auto e = needName("a slider's name and a value"); !e.empty()) return e;
        if (!toDouble(word(rest), step.number)) return "slider needs a value after the name";
        return nothingMore();
    }
    if (verb == "wait") {
        // Both words are taken before the amount is judged, because the unit decides how it is
        // read: "wait 1.5 s" is fine and "wait 1.5 frames" is not. In "wait 2s" the unit is empty,
        // which leads to the last message.
        const std::string_view amount = word(rest);
        const std::string_view unit = word(rest);
        if (unit == "frames" || unit == "frame") {
            step.action = Action::WaitFrames;
            if (!toInt(amount, step.frames) || step.frames < 1 || step.frames > kLongestWaitFrames)
                return "wait needs a whole number of frames, 1 to " + std::to_string(kLongestWaitFrames) + " (a day)";
        } else if (unit == "s" || unit == "seconds" || unit == "second") {
            step.action = Action::WaitSeconds;
            if (!toDouble(amount, step.number) || step.number <= 0.0 || step.number > kLongestWaitSeconds)
                return "wait needs a number of seconds above 0 and at most " + std::to_string(kLongestWaitSeconds) + " (a day)";
        } else {
            return "wait needs \"N frames\" or \"N s\"";
        }
        return nothingMore();
    }
    if (verb == "store") {
        step.action = Action::Store;
        if (auto e = needName("a settings key and a value"); !e.empty()) return e;
        // Kept both ways: as written in `value`, and as the checked number in `number`.
        step.value = std::string(word(rest));
        if (!toDouble(step.value, step.number)) return "store needs a number after the key";
        return nothingMore();
    }
    if (verb == "screenshot") {
        step.action = Action::Screenshot;
        // Takes the whole rest of the line, so a path with spaces works without quotes and there
        // is nothing left to check after it.
        step.value = unquoted(rest);
        return step.value.empty() ? "screenshot needs a file" : "";
    }
    // Every other verb has returned by now, so all that follows reads the forms of expect.
    if (verb != "expect") return "unknown step \"" + engine::excerpt(verb) + "\"";

    const std::string_view what = word(rest);
    if (what == "scene") {
        step.action = Action::ExpectScene;
        // Read as a double and then held to whole numbers: "3" and "3.0" pass, "2.5" does not.
        if (!toDouble(word(rest), step.number) || step.number != std::floor(step.number))
            return "expect scene needs a scene number";
        return nothingMore();
    }
    if (what == "stored") {
        step.action = Action::ExpectStored;
        if (auto e = needName("a settings key and a value"); !e.empty()) return e;
        step.value = std::string(word(rest));
        // For "absent" the number is not set, so `value` has to be looked at before `number`.
        if (step.value != "absent" && !toDouble(step.value, step.number))
            return "expect stored needs a number or \"absent\" after the key";
        return nothingMore();
    }
    if (what == "log") {
        step.action = Action::ExpectLog;
        step.value = unquoted(rest);
        return step.value.empty() ? "expect log needs the line" : "";
    }
    if (what == "shown" || what == "hidden") {
        step.action = what == "shown" ? Action::ExpectShown : Action::ExpectHidden;
        if (auto e = needName("an object's name"); !e.empty()) return e;
        return nothingMore();
    }
    if (what == "text") {
        step.action = Action::ExpectText;
        if (auto e = needName("an object's name and the text"); !e.empty()) return e;
        // Only the first word is the name, so expect text Score "Level 2" gives the name Score and
        // the text Level 2.
        step.value = unquoted(rest);
        return step.value.empty() ? "expect text needs the text after the name" : "";
    }
    if (what == "slider") {
        step.action = Action::ExpectSlider;
        if (auto e = needName("a slider's name and a value"); !e.empty()) return e;
        if (!toDouble(word(rest), step.number)) return "expect slider needs a value after the name";
        return nothingMore();
    }
    if (what == "quit") {
        step.action = Action::ExpectQuit;
        return nothingMore();
    }
    return "expect what? (scene, stored, log, shown, hidden, text, slider or quit)";
}

}  // namespace

engine::Key keyNamed(std::string_view name) { return engine::keyNamed(name); }

// Stops at the first bad line and returns its number and the reason; a Script comes back only when
// every line was good. A text with no steps gives an empty script.
std::variant<Script, SyntaxError> parse(std::string_view text) {
    Script script;
    int number = 0;
    // With <= a text that ends in a newline gives one more, empty line, which is skipped. Since
    // pos is set to end + 1, the last line leaves it past the size and the loop ends.
    for (size_t pos = 0; pos <= text.size();) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = trim(text.substr(pos, end - pos));
        pos = end + 1;
        // Counted before blank lines and comments are skipped, so the numbers match those an
        // editor shows.
        ++number;
        // The line is trimmed already, so an indented # is a comment as well. A # further along
        // belongs to the step.
        if (line.empty() || line.front() == '#') continue;
        Step step{};
        step.line = number;
        // A copy, so the step does not depend on the caller's text staying alive.
        step.source = std::string(line);
        if (std::string why = readStep(line, step); !why.empty()) return SyntaxError{number, why};
        script.steps.push_back(std::move(step));
    }
    return script;
}

}  // namespace app::script
