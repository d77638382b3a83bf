// Scripts: what a line reads as, the line and reason of one that cannot be read, and a runner
// playing steps into a small screen: frames counted exactly, presses that a cover takes, and the
// messages of failed expectations.
#include <gtest/gtest.h>

#include <variant>

#include "app/script.h"
#include "app/script_runner.h"
#include "content/ui_kit.h"
#include "core/settings_keys.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/ui_system.h"

namespace {
using app::ScriptRunner;
using app::script::Action;
namespace ui = game::content::ui;

// A text that does not parse fails the test with the parser's reason, but an empty script is still
// returned, because std::get on the wrong alternative would throw and hide that reason.
app::script::Script parsed(const std::string& text) {
    auto r = app::script::parse(text);
    EXPECT_TRUE(std::holds_alternative<app::script::Script>(r))
        << (std::holds_alternative<app::script::SyntaxError>(r) ? std::get<app::script::SyntaxError>(r).what : "");
    return std::holds_alternative<app::script::Script>(r) ? std::get<app::script::Script>(r) : app::script::Script{};
}

TEST(ScriptParse, EachStepReadsAsWritten) {
    const auto s = parsed(
        "# walk\n\n  press SettingDialoge/Close  \nkey F3\nslider Music 0.25\nwait 3 frames\nwait 1.5 s\n"
        "store cash 15000\nexpect stored sound absent\nexpect log traction : 2\nexpect text Cash/Value \"0\"\n"
        "screenshot pictures/menu.png\nexpect quit\n");
    // The comment and the blank line make no step, which leaves eleven.
    ASSERT_EQ(s.steps.size(), 11u);
    EXPECT_EQ(s.steps[0].action, Action::Press);
    EXPECT_EQ(s.steps[0].name, "SettingDialoge/Close");
    EXPECT_EQ(s.steps[0].line, 3);
    EXPECT_EQ(s.steps[1].key, engine::Key::F3);
    EXPECT_EQ(s.steps[2].number, 0.25);
    EXPECT_EQ(s.steps[3].frames, 3);
    EXPECT_EQ(s.steps[4].action, Action::WaitSeconds);
    EXPECT_EQ(s.steps[5].value, "15000");
    EXPECT_EQ(s.steps[6].value, "absent");
    // A log expectation takes the rest of the line as it stands, inner spaces and colon included,
    // whereas the quotes around an expected text are removed.
    EXPECT_EQ(s.steps[7].value, "traction : 2");
    EXPECT_EQ(s.steps[8].value, "0");
    EXPECT_EQ(s.steps[9].value, "pictures/menu.png");
    EXPECT_EQ(s.steps[10].action, Action::ExpectQuit);
}

TEST(ScriptParse, ALineThatCannotBeReadIsNamedWithItsNumberAndReason) {
    // The upper bounds are one day in either unit: 86400 s, or 86400 * 60 = 5184000 frames. The
    // wait cases try values on both sides of the allowed range as well as fractions of a frame.
    const struct {
        const char* text;
        const char* why;
    } cases[] = {
        {"jump Play", "unknown step \"jump\""},
        {"press", "press needs a button's name"},
        {"press Play now", "unexpected \"now\""},
        {"key Enter", "there is no key \"Enter\""},
        {"slider Music loud", "slider needs a value after the name"},
        {"wait 0 frames", "wait needs a whole number of frames, 1 to 5184000 (a day)"},
        {"wait 2.5 frames", "wait needs a whole number of frames, 1 to 5184000 (a day)"},
        {"wait 2147483647 frames", "wait needs a whole number of frames, 1 to 5184000 (a day)"},
        {"wait -1 s", "wait needs a number of seconds above 0 and at most 86400 (a day)"},
        {"wait 1e18 s", "wait needs a number of seconds above 0 and at most 86400 (a day)"},
        {"wait 86400.5 s", "wait needs a number of seconds above 0 and at most 86400 (a day)"},
        {"wait 2", "wait needs \"N frames\" or \"N s\""},
        {"expect scene two", "expect scene needs a scene number"},
        {"expect stored cash", "expect stored needs a number or \"absent\" after the key"},
        {"expect log", "expect log needs the line"},
        {"expect colour red", "expect what? (scene, stored, log, shown, hidden, text, slider or quit)"},
        {"store cash lots", "store needs a number after the key"},
        {"screenshot", "screenshot needs a file"},
    };
    // The script's own words are quoted only in part: a word of megabytes makes no message of megabytes.
    const std::string longWord(1 << 20, 'x'), shown = std::string(40, 'x') + "...";
    // A quoted word is cut to its first 40 characters plus '...', and the escape byte comes out as
    // '?', so a script cannot send control sequences to a terminal through its error message.
    const std::string longCases[][2] = {
        {longWord + " Play", "unknown step \"" + shown + "\""},
        {"key " + longWord, "there is no key \"" + shown + "\""},
        {"press Play " + longWord, "unexpected \"" + shown + "\""},
        {"jump\x1b[2J", "unknown step \"jump?[2J\""},
    };
    for (const auto& c : longCases) {
        auto r = app::script::parse(c[0] + "\n");
        ASSERT_TRUE(std::holds_alternative<app::script::SyntaxError>(r));
        EXPECT_EQ(std::get<app::script::SyntaxError>(r).what, c[1]);
    }
    for (const auto& c : cases) {
        auto r = app::script::parse(std::string("wait 1 frame\n# note\n") + c.text + "\n");
        ASSERT_TRUE(std::holds_alternative<app::script::SyntaxError>(r)) << c.text;
        EXPECT_EQ(std::get<app::script::SyntaxError>(r).line, 3) << c.text;
        EXPECT_EQ(std::get<app::script::SyntaxError>(r).what, c.why) << c.text;
    }
}

// Counts what reaches the game: clicks of its button, the frames in which Escape went down.
struct Watch : engine::Component {
    // Raised by the listener that Screen puts on the shown Play button, not by this component
    // itself.
    int clicks = 0;
    // Holds frame numbers rather than a count, so a test can check when the key arrived and that
    // it did not last into the next frame.
    std::vector<long> escapeFrames;

protected:
    void update() override {
        if (input().keyDown(engine::Key::Escape)) escapeFrames.push_back(static_cast<long>(time().frameCount));
    }
};

// A screen with a button, a second button under a cover, and the watch.
struct Screen {
    engine::Engine engine;
    // Not owned: it points into the scene and stays null until the scene is built, so it may be
    // read only after play has loaded it.
    Watch* watch = nullptr;

    Screen() {
        // The builder captures this, so a Screen must stay where it was made: a copied or moved
        // one would leave the builder writing to the old object.
        engine.setSceneTable({[this](engine::SceneObject& root) {
            watch = &root.createChild("Watch").addComponent<Watch>();
            engine::SceneObject& screen = ui::canvas(root, "Canvas", ui::layers::screen).object();
            auto& play = ui::button(screen, "Play", "Play", {.position = {-300, 0}, .size = {200, 80}});
            watch->listen(play.onClick, [this](engine::SceneObject&) { ++watch->clicks; });
            ui::button(screen, "Covered", "Covered", {.position = {300, 0}, .size = {200, 80}});
            // A second button named Play, switched off, so that the bare name matches two buttons
            // of which one shows.
            ui::button(ui::element(screen, "Other", {}), "Play", "Play", {.position = {0, -300}, .size = {200, 80}})
                .object()
                .setActive(false);
            // The card sits at the same position as Covered, is larger (400 by 300 against 200 by
            // 80) and lies on the dialogs layer, so it takes a press meant for that button. Play,
            // at -300, is clear of it.
            engine::SceneObject& cover = ui::canvas(root, "Cover", ui::layers::dialogs).object();
            ui::panel(ui::element(cover, "Card", {.position = {300, 0}, .size = {400, 300}}));
        }});
    }

    // Plays `text` from the first frame for at most `frames` frames.
    ScriptRunner& play(const std::string& text, int frames = 600) {
        // First of the systems, as the program installs it, then the UI.
        auto& runner = static_cast<ScriptRunner&>(engine.adoptSystem(
            std::make_unique<ScriptRunner>(engine, parsed(text), "test.txt", game::keys::declaredKeys(30, 5))));
        engine.adoptSystem(std::make_unique<engine::ui::UiSystem>(engine));
        engine.loadScene(0);
        // Stops early once a quit is requested, which is how a finished or failed script ends the
        // run. The limit keeps a stuck script from looping for ever, and 0 frames sets everything
        // up without running any, so a test can step by itself.
        for (int i = 0; i < frames && !engine.platform().quitRequested(); ++i) engine.runFrame(1.0 / 60);
        // The engine owns the runner, so this reference is good only while the Screen lives.
        return runner;
    }
};

TEST(ScriptRunner, WaitsCountFramesAndSecondsExactlyAndAKeyIsDownForOneFrame) {
    Screen screen;
    auto& r = screen.play("wait 5 frames\nkey Escape\nwait 1 s\nkey Escape\n");
    EXPECT_EQ(r.state(), ScriptRunner::State::Passed) << r.failure();
    // The first wait takes frames 1 to 5, so the key falls in frame 6. One second is 60 frames, 7
    // to 66, which puts the second key in frame 67. A rounding error in adding up sixtieths would
    // move it.
    EXPECT_EQ(screen.watch->escapeFrames, (std::vector<long>{6, 67}));
    EXPECT_TRUE(screen.engine.platform().quitRequested()) << "a script that is done ends the run";
}

TEST(ScriptRunner, APressGoesThroughThePointerPathToTheOneShownButtonOfItsName) {
    Screen screen;
    auto& r = screen.play("press Play\npress Canvas/Play\n");
    EXPECT_EQ(r.state(), ScriptRunner::State::Passed) << r.failure();
    // The bare name and the path through Canvas both reach the same button, so its count is 2.
    EXPECT_EQ(screen.watch->clicks, 2);
}

TEST(ScriptRunner, AFailedStepStopsTheRunNamingTheLineAndWhatWasFound) {
    const struct {
        const char* script;
        // Only the start of the message. The two refused store steps end after the colon, which
        // leaves their reason unchecked.
        const char* failure;
    } cases[] = {
        {"press Covered", "test.txt:1: press Covered: the button is covered by Cover/Card"},
        {"wait 1 frame\npress Start", "test.txt:2: press Start: no button \"Start\" shows"},
        {"expect scene 3", "test.txt:1: expect scene 3: the scene is 0"},
        {"store cash 20\nexpect stored cash 25", "test.txt:2: expect stored cash 25: cash is 20"},
        {"expect stored traction 1", "test.txt:1: expect stored traction 1: traction is absent"},
        {"store sound 2.0", "test.txt:1: store sound 2.0: "},
        {"store music 1", "test.txt:1: store music 1: "},
        {"expect shown Nothing", "test.txt:1: expect shown Nothing: there is no object \"Nothing\""},
        {"expect hidden Covered", "test.txt:1: expect hidden Covered: it shows"},
        {"expect text Play quit", "test.txt:1: expect text Play quit: the text is \"Play\""},
        {"expect log a line\n", "test.txt:1: expect log a line: no such line was written"},
        {"expect quit", "test.txt:1: expect quit: the game goes on"},
    };
    // A failure quotes the script's line and names in part.
    {
        Screen fresh;
        const std::string longName(1 << 20, 'B');
        auto& r = fresh.play("press " + longName);
        EXPECT_EQ(r.state(), ScriptRunner::State::Failed);
        EXPECT_LT(r.failure().size(), 300u);
        // The step and the name are each cut at 80 characters: 'press ' takes 6 of them, leaving
        // 74 for the name in the step. The whole message is then 198 characters long.
        EXPECT_EQ(r.failure(), "test.txt:1: press " + std::string(74, 'B') + "...: no button \"" + std::string(80, 'B') +
                                   "...\" shows");
    }
    for (const auto& c : cases) {
        Screen fresh;
        auto& r = fresh.play(c.script);
        EXPECT_EQ(r.state(), ScriptRunner::State::Failed) << c.script;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        EXPECT_EQ(r.failure().rfind(c.failure, 0), 0u) << c.script << "\n" << r.failure();
        EXPECT_TRUE(fresh.engine.platform().quitRequested());
    }
}

TEST(ScriptRunner, ALogLineIsLookedForAfterTheLastOneFound) {
    Screen screen;
    // With 0 frames the runner is installed but has not run, so the line logged next comes before
    // its first frame and must still be found.
    auto& r = screen.play("wait 1 frame\nexpect log one\nexpect log one\n", 0);
    engine::debugLog("one");
    screen.engine.runFrame(1.0 / 60);
    screen.engine.runFrame(1.0 / 60);
    // The first expectation uses up the single 'one', so the second, in the same frame, has
    // nothing left to find.
    EXPECT_EQ(r.failure(), "test.txt:3: expect log one: no such line was written since the last one found");
}

// The runner keeps no copy of the log: the lines it has to find are matched as they come, in the
// script's order, so a run of a million frames of log lines holds no more than a short one.
TEST(ScriptRunner, ALogLineIsFoundAmongManyWithoutTheLogBeingKept) {
    Screen screen;
    auto& r = screen.play("wait 1 frame\nexpect log two\nexpect log one\nexpect log one\nwait 1 frame\nexpect log one\n", 0);
    engine::LogCapture outer;  // the test's own capture sees everything; the runner's keeps nothing
    for (int i = 0; i < 1000; ++i) engine::debugLog("every frame");
    engine::debugLog("one");  // before "two": not the one the third step finds
    engine::debugLog("two");
    engine::debugLog("one");
    engine::debugLog("one");
    screen.engine.runFrame(1.0 / 60);
    screen.engine.runFrame(1.0 / 60);
    // Frame 1 is the first wait. Frame 2 passes the three log steps and begins the second wait, so
    // the script is still running.
    EXPECT_EQ(r.state(), ScriptRunner::State::Running) << r.failure();
    screen.engine.runFrame(1.0 / 60);  // the last step finds nothing written since the second "one"
    // The failure proves the order is kept: three 'one' lines were written for three such steps,
    // and had the one before 'two' counted, the last step would have passed.
    EXPECT_EQ(r.failure(), "test.txt:6: expect log one: no such line was written since the last one found");
    // 1000 repeated lines and the 4 single ones: the runner's listening takes nothing from another
    // capture.
    EXPECT_EQ(outer.lines().size(), 1004u);
}

TEST(ScriptRunner, AGameThatQuitsPassesOnlyAScriptWhoseLastStepExpectsIt) {
    Screen screen;
    // Only the first frame of the wait runs here. The test runs the second itself, since the loop
    // in play would stop at the quit request.
    auto& r = screen.play("wait 2 frames\nexpect quit\n", 1);
    screen.engine.platform().quit();
    screen.engine.runFrame(1.0 / 60);  // the wait's second frame
    // The runner is told of the quit while 'expect quit' is the step still to come, which passes
    // the script. Reached while the game still runs, that same step fails with 'the game goes on'.
    r.gameQuit();
    EXPECT_EQ(r.state(), ScriptRunner::State::Passed) << r.failure();
}

}  // namespace
