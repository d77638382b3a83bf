// ScriptRunner: plays a script into a running game, as a player would: presses go through the
// pointer path (so a dialog or an ad over a button takes the press), keys go down and up, waits
// count frames or seconds. It runs first in each frame, before the window's input and the UI.
// A failed expectation stops the run; the program then exits 1 with the step and what it found.
#pragma once

#include <functional>
#include <string>

#include "app/script.h"
#include "engine/engine_system.h"
#include "engine/log.h"
#include "engine/settings_schema.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace app {

class ScriptRunner final : public engine::EngineSystem {
public:
    // Writes the picture of the last drawn frame to a file; returns why it could not, or "".
    using PictureWriter = std::function<std::string(const std::string& file)>;

    enum class State { Running, Passed, Failed };

    // `name` names the script in messages; `schema` gives the types of the values `store` seeds.
    ScriptRunner(engine::Engine& engine, script::Script script, std::string name, engine::SettingsSchema schema);

    // Without one (a headless run draws nothing) a screenshot step is skipped with a log line.
    void setPictureWriter(PictureWriter writer) { writePicture_ = std::move(writer); }

    State state() const { return state_; }
    // "FILE:LINE: STEP: what was found" once the run has failed.
    const std::string& failure() const { return failure_; }
    // Where the script stands, for a run that ended before it did.
    std::string whereItStands() const;

    // The game quit by itself: the script passes when this is what it expects next.
    void gameQuit();

    void pollInput(engine::Input& input) override;

private:
    // Runs one step; returns true when the step uses up this frame.
    bool run(const script::Step& step, engine::Input& input);
    bool press(const script::Step& step, engine::Input& input);
    void store(const script::Step& step);
    void expectStored(const script::Step& step);
    void expectLog(const script::Step& step);
    void noteLogLine(std::string_view line);
    void screenshot(const script::Step& step);
    // Objects of the scene and the persistent ones whose name, or path end, is `name`.
    std::vector<engine::SceneObject*> objectsNamed(const std::string& name) const;
    engine::SceneObject* onlyObject(const script::Step& step);
    void fail(const script::Step& step, const std::string& what);

    engine::Engine& engine_;
    script::Script script_;
    std::string name_;
    engine::SettingsSchema schema_;
    PictureWriter writePicture_;
    // `expect log` finds a line written since the line the previous one found. Each line of the
    // log is matched, as it is written, against the next `expect log` still to be matched, so the
    // runner keeps a count instead of the log: a run of any length holds no more memory.
    std::vector<const script::Step*> logExpectations_;  // in script order
    size_t logMatched_ = 0;  // of them, those whose line has been written, in order
    size_t logChecked_ = 0;  // of them, those already run as steps
    engine::LogCapture log_;
    size_t next_ = 0;        // the next step
    int framesLeft_ = 0;     // of a wait in frames
    double waitUntil_ = -1;  // of a wait in seconds, on the real clock
    engine::Key keyHeld_ = engine::Key::Unknown;
    State state_ = State::Running;
    std::string failure_;
};

}  // namespace app
