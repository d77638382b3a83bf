// Playing a script: one frame's worth of steps at the start of each frame.
#include "app/script_runner.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/settings_store.h"
#include "engine/text_excerpt.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace app {
namespace {

// Each frame pollInput takes steps in order and hands them to run, until one needs a frame to take
// effect, a wait begins or a step fails. Presses and keys go into the engine's input for the UI
// and game to see later in that frame, while checks read the scene, settings and log count at
// once. Log lines arrive on their own through the capture and are counted against the script's log
// expectations. A run ends once: fail, the end of the steps or gameQuit moves the state away from
// Running, and later calls leave it there.
constexpr int kScriptPointer = 41;  // a finger of its own, apart from the mouse and real touches

// The walk goes up to the topmost parent, so the root's own name heads the path.
std::string pathOf(const engine::SceneObject& o) {
    std::string path = o.name();
    for (const engine::SceneObject* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

// `name` is the object's name, or the end of its path at a '/'.
bool named(const engine::SceneObject& o, const std::string& name) {
    if (name.find('/') == std::string::npos) return o.name() == name;
    const std::string path = pathOf(o);
    // The size test comes first because the unsigned subtraction would wrap for a name longer than
    // the path. "SettingDialoge/Close" (20 characters) matches "Canvas/SettingDialoge/Close" (27),
    // as index 6 is a '/'; "MySettingDialoge/Close" ends alike but has 'y' before the match, so it
    // does not.
    return path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0 &&
           (path.size() == name.size() || path[path.size() - name.size() - 1] == '/');
}

// An object counts as within itself, and a null start gives false.
bool isWithin(const engine::SceneObject* o, const engine::SceneObject& ancestor) {
    for (; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

// A script's own words in a message, cut short: a line may be megabytes long.
std::string quoted(const std::string& text) { return engine::excerpt(text, 80); }

// A stream prints six significant digits, so a float 0.4 widened to double reads "0.4" in a
// message, not 0.4000000059.
std::string number(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

std::string describe(const engine::SettingsStore::Value& v) {
    if (const auto* i = std::get_if<std::int32_t>(&v)) return std::to_string(*i);
    return number(std::get<float>(v));
}

}  // namespace

ScriptRunner::ScriptRunner(engine::Engine& engine, script::Script script, std::string name,
                           engine::SettingsSchema schema)
    : engine_(engine),
      script_(std::move(script)),
      name_(std::move(name)),
      schema_(std::move(schema)),
      log_([this](std::string_view line) { noteLogLine(line); }, engine::logsToStderr()) {
    // The pointers go into script_.steps, so that vector must not change after this. The loop
    // reads script_, since the parameter has been moved from.
    for (const script::Step& step : script_.steps)
        if (step.action == script::Action::ExpectLog) logExpectations_.push_back(&step);
}

void ScriptRunner::noteLogLine(std::string_view line) {
    // The whole line must be equal, and one line meets at most one expectation, so two equal
    // expectations need two lines. With A then B expected, a B written before A is passed over and
    // B must come again.
    if (logMatched_ < logExpectations_.size() && line == logExpectations_[logMatched_]->value) ++logMatched_;
}

// pollInput moves next_ on before a step runs, so during a wait at index 4 next_ is already 5 and
// the wait is found one back. Other steps are over once run, so next_ itself is where the script
// stands.
std::string ScriptRunner::whereItStands() const {
    // A wait under way stands at its own line.
    const size_t at = (framesLeft_ > 0 || waitUntil_ >= 0.0) && next_ > 0 ? next_ - 1 : next_;
    if (at >= script_.steps.size()) return "after its last step";
    const script::Step& s = script_.steps[at];
    return "at line " + std::to_string(s.line) + " (" + quoted(s.source) + ")";
}

void ScriptRunner::fail(const script::Step& step, const std::string& what) {
    // The first failure is the one reported; a later one would hide its cause.
    if (state_ == State::Failed) return;
    state_ = State::Failed;
    failure_ = name_ + ":" + std::to_string(step.line) + ": " + quoted(step.source) + ": " + what;
    engine_.platform().quit();
}

// The step is judged here, before pollInput can reach it, because running it there means the game
// went on. A wait under way does not matter: next_ is already past it, so a quit during the wait
// passes too. When another step is next, the state stays Running and the caller can ask
// whereItStands.
void ScriptRunner::gameQuit() {
    if (state_ != State::Running || next_ >= script_.steps.size()) return;
    const script::Step& step = script_.steps[next_];
    if (step.action != script::Action::ExpectQuit) return;
    if (next_ + 1 < script_.steps.size()) return fail(script_.steps[next_ + 1], "the game had quit");
    ++next_;
    state_ = State::Passed;
    engine::debugLog("script: " + name_ + ": " + std::to_string(script_.steps.size()) + " steps done");
}

void ScriptRunner::pollInput(engine::Input& input) {
    // Before the state check, so that a key pressed by the last step before a pass or failure is
    // still let go if another frame comes.
    if (keyHeld_ != engine::Key::Unknown) {
        input.setKey(keyHeld_, false);
        keyHeld_ = engine::Key::Unknown;
    }
    if (state_ != State::Running) return;
    // "wait 3 frames" run in frame 10 counts down to 2 and 1 in frames 11 and 12, and reaches 0 in
    // frame 13, where the next step runs.
    if (framesLeft_ > 0 && --framesLeft_ > 0) return;
    if (waitUntil_ >= 0.0) {
        // A little slack: sixty frames of 1/60 s add up to a hair under a second.
        if (engine_.time().unscaledTime < waitUntil_ - 1e-6) return;
        waitUntil_ = -1.0;
    }
    while (next_ < script_.steps.size() && state_ == State::Running) {
        const bool usesFrame = run(script_.steps[next_++], input);
        if (usesFrame) break;
    }
    // The steps may run out while the last one is a wait, so both waits must be over before the
    // script passes. A failed last step has already changed the state.
    if (state_ == State::Running && next_ >= script_.steps.size() && framesLeft_ == 0 && waitUntil_ < 0.0) {
        state_ = State::Passed;
        engine::debugLog("script: " + name_ + ": " + std::to_string(script_.steps.size()) + " steps done");
        engine_.platform().quit();
    }
}

bool ScriptRunner::run(const script::Step& step, engine::Input& input) {
    using script::Action;
    switch (step.action) {
    case Action::Press: return press(step, input);
    case Action::Key:
        input.setKey(step.key, true);
        keyHeld_ = step.key;
        return true;
    // The value is set directly rather than by dragging, so the checks for an active, interactable
    // slider stand in for what a player could do. It uses the frame, so later steps see the game
    // after it has responded.
    case Action::Slider: {
        engine::SceneObject* o = onlyObject(step);
        if (!o) return false;
        auto* slider = o->getComponent<engine::ui::Slider>();
        if (!slider || !slider->isActiveAndEnabled() || !slider->interactable)
            fail(step, "\"" + quoted(step.name) + "\" is not a slider that can be moved");
        else slider->setValue(static_cast<float>(step.number));
        return true;
    }
    case Action::WaitFrames: framesLeft_ = step.frames; return true;
    // Unscaled time keeps the wait going while the game is paused by its time scale.
    case Action::WaitSeconds: waitUntil_ = engine_.time().unscaledTime + step.number; return true;
    case Action::Store: store(step); return false;
    case Action::Screenshot: screenshot(step); return false;
    case Action::ExpectScene:
        if (engine_.activeSceneIndex() != static_cast<int>(step.number))
            fail(step, "the scene is " + std::to_string(engine_.activeSceneIndex()));
        return false;
    case Action::ExpectStored: expectStored(step); return false;
    case Action::ExpectQuit: fail(step, "the game goes on"); return false;
    case Action::ExpectLog: expectLog(step); return false;
    case Action::ExpectShown:
    case Action::ExpectHidden: {
        const auto found = objectsNamed(step.name);
        // A missing object fails both checks, so a misspelt name cannot pass as hidden. Of several
        // matches one showing is enough for "shown", while "hidden" needs them all hidden.
        if (found.empty()) {
            fail(step, "there is no object \"" + quoted(step.name) + "\"");
            return false;
        }
        bool anyShown = false;
        for (auto* o : found) anyShown = anyShown || o->activeInHierarchy();
        if (step.action == Action::ExpectShown && !anyShown) fail(step, "it is hidden");
        if (step.action == Action::ExpectHidden && anyShown) fail(step, "it shows");
        return false;
    }
    case Action::ExpectText: {
        engine::SceneObject* o = onlyObject(step);
        if (!o) return false;
        auto* text = o->getComponentInChildren<engine::ui::Text>(true);
        if (!text) fail(step, "\"" + quoted(step.name) + "\" has no text");
        else if (text->text() != step.value) fail(step, "the text is \"" + text->text() + "\"");
        return false;
    }
    case Action::ExpectSlider: {
        engine::SceneObject* o = onlyObject(step);
        if (!o) return false;
        auto* slider = o->getComponent<engine::ui::Slider>();
        if (!slider) fail(step, "\"" + quoted(step.name) + "\" is not a slider");
        else if (std::abs(slider->value() - step.number) > 1e-5) fail(step, "the slider stands at " + number(slider->value()));
        return false;
    }
    }
    return false;
}

// Hidden buttons of the same name are ignored, so exactly one must be active. The press and
// release are only queued here; the frame is used up so that the UI handles them before the next
// step looks.
bool ScriptRunner::press(const script::Step& step, engine::Input& input) {
    std::vector<engine::ui::Button*> buttons;
    for (engine::SceneObject* o : objectsNamed(step.name))
        if (auto* b = o->getComponent<engine::ui::Button>(); b && b->isActiveAndEnabled()) buttons.push_back(b);
    if (buttons.empty()) {
        fail(step, "no button \"" + quoted(step.name) + "\" shows");
        return true;
    }
    if (buttons.size() > 1) {
        std::string paths;
        for (auto* b : buttons) paths += (paths.empty() ? "" : ", ") + pathOf(b->object());
        fail(step, "more than one button \"" + quoted(step.name) + "\" shows (" + paths + "); name it by its path");
        return true;
    }
    engine::ui::Button& button = *buttons.front();
    if (!button.interactable()) {
        fail(step, "the button cannot be pressed now");
        return true;
    }
    // Pressed in its middle, where a player would; whatever is drawn over it there takes the press.
    const std::array<glm::vec2, 4> corners = button.object().getComponent<engine::ui::RectTransform>()->worldCorners();
    const glm::vec2 middle = (corners[0] + corners[2]) * 0.5f;
    auto* ui = engine_.findSystem<engine::ui::UiSystem>();
    if (!ui) {
        fail(step, "this run has no UI to press");
        return true;
    }
    engine::ui::Graphic* hit = ui->raycast(middle);
    // The graphic hit is often a label or image under the button, so anything within the button's
    // object counts.
    if (!hit || !isWithin(&hit->object(), button.object())) {
        fail(step, hit ? "the button is covered by " + pathOf(hit->object()) : "nothing takes presses at the button");
        return true;
    }
    input.addPointerEvent({kScriptPointer, engine::PointerPhase::Press, middle});
    input.addPointerEvent({kScriptPointer, engine::PointerPhase::Release, middle});
    return true;
}

// The way the value is written picks its type: "15000" is an integer, "15000.0" and "1e3" are
// floats, and the schema then judges the type for that key. Changes go into a copy of the map, so
// a refused value leaves the settings as they were. The range is tested before the cast because
// converting a double outside it is undefined.
void ScriptRunner::store(const script::Step& step) {
    engine::SettingsStore::Map values = engine_.settings().values();
    engine::SettingsStore::Value v;
    if (step.value.find_first_of(".eE") != std::string::npos) v = static_cast<float>(step.number);
    else if (step.number == std::floor(step.number) && std::abs(step.number) <= 2147483647.0)
        v = static_cast<std::int32_t>(step.number);
    else return fail(step, "the value is not a 32-bit integer");
    if (std::string why = schema_.problemWith(step.name, v); !why.empty()) return fail(step, why);
    values[step.name] = v;
    engine_.settings().replaceAll(std::move(values));
}

void ScriptRunner::expectStored(const script::Step& step) {
    const auto& values = engine_.settings().values();
    const auto it = values.find(step.name);
    if (step.value == "absent") {
        if (it != values.end()) fail(step, quoted(step.name) + " is " + describe(it->second));
        return;
    }
    if (it == values.end()) return fail(step, quoted(step.name) + " is absent");
    // An int32 fits a double exactly, but a stored float must be compared with the number narrowed
    // to float, or 0.4 would never match. The types themselves are not compared: "expect stored
    // traction 2" also accepts a float 2.0.
    const bool same = std::holds_alternative<std::int32_t>(it->second)
                          ? static_cast<double>(std::get<std::int32_t>(it->second)) == step.number
                          : std::get<float>(it->second) == static_cast<float>(step.number);
    if (!same) fail(step, quoted(step.name) + " is " + describe(it->second));
}

void ScriptRunner::expectLog(const script::Step& step) {
    // Matched in order as the lines came, so this step's line was written in time when the count
    // of matches has gone past it.
    const size_t mine = logChecked_++;
    if (logMatched_ > mine) return;
    fail(step, mine == 0 ? "no such line was written" : "no such line was written since the last one found");
}

// Earlier steps of the same frame, such as a store, are not in the picture, as nothing has been
// drawn since them.
void ScriptRunner::screenshot(const script::Step& step) {
    if (!writePicture_) {
        engine::debugLog("script: " + step.value + " not written: a headless run draws nothing");
        return;
    }
    if (std::string why = writePicture_(step.value); !why.empty()) fail(step, why);
}

std::vector<engine::SceneObject*> ScriptRunner::objectsNamed(const std::string& name) const {
    std::vector<engine::SceneObject*> found;
    // Only what lies under the two roots is searched, never the roots themselves. Objects waiting
    // to be destroyed are left out, so an old copy does not make a name ambiguous.
    for (engine::SceneObject* root : {&engine_.sceneRoot(), &engine_.persistentRoot()})
        for (size_t i = 0; i < root->childCount(); ++i)
            root->child(i).visit([&](engine::SceneObject& o) {
                if (!o.destroyRequested() && named(o, name)) found.push_back(&o);
            });
    return found;
}

engine::SceneObject* ScriptRunner::onlyObject(const script::Step& step) {
    const auto found = objectsNamed(step.name);
    // A lone match is taken even while hidden, so a text or slider value can be checked before it
    // shows.
    if (found.size() == 1) return found.front();
    // Of several, the one that shows, when only one does.
    engine::SceneObject* shown = nullptr;
    int shownCount = 0;
    for (auto* o : found)
        if (o->activeInHierarchy()) {
            shown = o;
            ++shownCount;
        }
    // Two matches with none or both showing are ambiguous and fail. The failure is recorded here,
    // so callers need only return on null.
    if (shownCount == 1) return shown;
    fail(step, found.empty() ? "there is no object \"" + quoted(step.name) + "\""
                             : "more than one object \"" + quoted(step.name) + "\"; name it by its path");
    return nullptr;
}

}  // namespace app
