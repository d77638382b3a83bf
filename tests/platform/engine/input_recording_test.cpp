// Input taken frame by frame as changes, written as text, read back and given to a game: the
// replayed input must be what each recorded frame saw, edges and pointer events included.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input_recording.h"

namespace {
using engine::Input;
using engine::InputFrame;
using engine::Key;
using engine::PointerPhase;

// Everything a frame's input holds that the game can read.
void expectSame(const Input& a, const Input& b, int frame) {
    // Starts at 1, so the enumerator with value 0 is not compared. Held state and both edges are
    // checked apart, since a tap inside one frame leaves the key up with both edges set.
    for (int k = 1; k < static_cast<int>(Key::Count); ++k) {
        const Key key = static_cast<Key>(k);
        EXPECT_EQ(a.key(key), b.key(key)) << "frame " << frame << " key " << engine::keyName(key);
        EXPECT_EQ(a.keyDown(key), b.keyDown(key)) << "frame " << frame << " key " << engine::keyName(key);
        EXPECT_EQ(a.keyUp(key), b.keyUp(key)) << "frame " << frame << " key " << engine::keyName(key);
    }
    for (auto name : engine::axes::all) EXPECT_EQ(a.axis(name), b.axis(name)) << "frame " << frame << " " << name;
    // Compared exactly, with no tolerance: a float that lost its last digit in the text would fail
    // here.
    EXPECT_EQ(a.acceleration, b.acceleration) << "frame " << frame;
    EXPECT_EQ(a.screenSize, b.screenSize) << "frame " << frame;
    // Stops this function when the counts differ, because the loop below indexes both lists by a's
    // size. The caller still goes on to its next frame.
    ASSERT_EQ(a.pointerEvents().size(), b.pointerEvents().size()) << "frame " << frame;
    for (size_t i = 0; i < a.pointerEvents().size(); ++i) {
        EXPECT_EQ(a.pointerEvents()[i].pointerId, b.pointerEvents()[i].pointerId);
        EXPECT_EQ(a.pointerEvents()[i].phase, b.pointerEvents()[i].phase);
        EXPECT_EQ(a.pointerEvents()[i].position, b.pointerEvents()[i].position);
    }
}

// The data goes devices, recorder, text lines, parsed frames, replayer, and a copy of each live
// input is kept to compare with at the end.
TEST(InputRecording, EveryFrameReadBackFromItsTextIsTheFrameTheDevicesGave) {
    // What the devices did, frame by frame: a held key, a tap inside one frame, a key let go and
    // pressed again in one frame, axes with values that have no short decimal, tilt, a resize,
    // the mouse and two fingers.
    const std::vector<std::function<void(Input&)>> devices = {
        [](Input& in) { in.setKey(Key::Up, true); in.setAxis(engine::axes::throttle, 1.0f); },
        [](Input& in) { in.setKey(Key::Return, true); in.setKey(Key::Return, false); },
        [](Input&) {},
        [](Input& in) { in.setKey(Key::Up, false); in.setKey(Key::Up, true); },
        [](Input& in) {
            in.setAxis(engine::axes::horizontal, 0.1f / 3.0f);
            in.acceleration = {0.6f, -0.8f, 1.0f / 7.0f};
            in.addPointerEvent({0, PointerPhase::Press, {640.0f, 102.5f}});
        },
        [](Input& in) {
            // Two pointers act in one frame, so the order of events matters as well as their
            // content: expectSame compares them by index.
            in.addPointerEvent({0, PointerPhase::Drag, {650.25f, 99.0f}});
            in.addPointerEvent({2, PointerPhase::Press, {1.0f / 3.0f, 719.0f}});
            in.screenSize = {1920, 1080};
        },
        [](Input& in) {
            in.addPointerEvent({0, PointerPhase::Release, {650.25f, 99.0f}});
            in.addPointerEvent({2, PointerPhase::Release, {1.0f / 3.0f, 719.0f}});
            in.setKey(Key::F11, true);
        },
        [](Input& in) { in.setKey(Key::Up, false); in.setKey(Key::F11, false); in.setAxis(engine::axes::throttle, 0.0f); },
    };
    std::vector<std::string> lines;
    engine::InputRecorder recorder([&](const InputFrame& f) { lines.push_back(engine::formatInputFrame(f)); });
    std::vector<Input> seen;
    Input live;
    for (const auto& device : devices) {
        // Comes before the device so that edges and pointer events of the last frame do not count
        // as this frame's.
        live.beginFrame();
        device(live);
        // Polled after the device has acted, so the line holds this frame's changes. The recorder
        // hands over a frame even when nothing changed, which keeps lines[i] and seen[i] on the
        // same frame.
        recorder.pollInput(live);
        seen.push_back(live);
    }
    EXPECT_EQ(lines[2], "") << "a frame with no change is an empty line";
    // The tap ended within its frame: the first flag, held, is 0, and the press and release edges
    // are both 1.
    EXPECT_EQ(lines[1], "k:Return:011");

    size_t next = 0;
    std::vector<InputFrame> read(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string rest = lines[i];
        // Splits at single spaces. For "k:Return:011", 12 characters with no space, end is 12 and
        // at becomes 13, which ends the loop. An empty line gives no items, while a trailing space
        // would leave at equal to the size and pass an empty item, which the parser refuses.
        for (size_t at = 0; !rest.empty() && at <= rest.size();) {
            const size_t end = std::min(rest.find(' ', at), rest.size());
            ASSERT_EQ(engine::parseInputItem(rest.substr(at, end - at), read[i]), "") << lines[i];
            at = end + 1;
        }
    }
    // Hands out pointers into read, which no longer grows, and null once every frame has been
    // given.
    engine::InputReplayer replayer([&]() -> const InputFrame* { return next < read.size() ? &read[next++] : nullptr; });
    Input game;
    for (size_t i = 0; i < seen.size(); ++i) {
        // Whatever the devices put in is replaced by the recorded frame.
        game.beginFrame();
        game.setKey(Key::Escape, true);
        game.addPointerEvent({5, PointerPhase::Press, {1, 1}});
        replayer.pollInput(game);
        expectSame(seen[i], game, static_cast<int>(i));
    }
    // The source returns null here. No beginFrame goes before this poll, so the Up release seen in
    // the last recorded frame must be cleared by the poll itself.
    replayer.pollInput(game);
    EXPECT_TRUE(game.pointerEvents().empty()) << "past the recording's end nothing changes";
    EXPECT_FALSE(game.keyUp(Key::Up));
}

// A dialog takes the Return that confirms it, so the driving controls after it never see that
// press; the replayed run must see the press taken in the same frames.
TEST(InputRecording, APressTheGameTookStaysTakenInTheReplay) {
    std::vector<InputFrame> frames;
    engine::InputRecorder recorder([&](const InputFrame& f) { frames.push_back(f); });
    const std::vector<std::function<void(Input&)>> devices = {
        [](Input& in) { in.setKey(Key::Return, true); }, [](Input&) {}, [](Input&) {},
        [](Input& in) { in.setKey(Key::Return, false); }, [](Input& in) { in.setKey(Key::Return, true); }};
    // What the game reads in each frame, with the dialog taking Return in the first.
    auto play = [&](Input& in, const std::function<void(Input&)>& poll) {
        // Each string is held, pressed, released, read after the poll and before the dialog takes
        // the key. Both runs share this code, so the take falls at the same point in each.
        std::vector<std::string> seen;
        for (size_t i = 0; i < devices.size(); ++i) {
            in.beginFrame();
            poll(in);
            seen.push_back(std::to_string(in.key(Key::Return)) + std::to_string(in.keyDown(Key::Return)) +
                           std::to_string(in.keyUp(Key::Return)));
            if (i == 0) in.takeKey(Key::Return);
        }
        return seen;
    };
    Input live;
    size_t at = 0;
    const auto recorded = play(live, [&](Input& in) {
        devices[at++](in);
        recorder.pollInput(in);
    });
    // Return stays down on the device through the third frame, yet reads 000 once taken. Its
    // release still shows as 001, and the next press counts afresh as 110.
    EXPECT_EQ(recorded, (std::vector<std::string>{"110", "000", "000", "001", "110"}));
    size_t next = 0;
    engine::InputReplayer replayer([&]() -> const InputFrame* { return next < frames.size() ? &frames[next++] : nullptr; });
    Input game;
    EXPECT_EQ(play(game, [&](Input& in) { replayer.pollInput(in); }), recorded);
}

TEST(InputRecording, ItemsThatAreBrokenOrOutOfRangeAreRefused) {
    // Each item is paired with the whole message expected. The nan case matters because nan
    // compares false with both limits, so a test for "below -1 or above 1" alone would let it
    // through.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"k:Left:11", "a key needs a name and three flags"},
        {"k:Left:112", "a key's flags are 0 or 1"},
        {"k:Unknown:100", "there is no key \"Unknown\""},
        {"k:Menu:100", "there is no key \"Menu\""},
        {"a:Horizontal:1.5", "an axis lies between -1 and 1"},
        {"a:Horizontal:nan", "an axis lies between -1 and 1"},
        {"a:Roll:0", "there is no axis \"Roll\""},
        {"t:0:-1", "a tilt needs three numbers"},
        {"t:0:inf:0", "a tilt needs three numbers"},
        {"t:0:-1e9:0", "a tilt beyond 1000 g"},
        {"s:0:720", "a screen size needs a width and a height from 1 to 16384"},
        {"s:99999:720", "a screen size needs a width and a height from 1 to 16384"},
        {"p:-1:press:0:0", "a pointer needs an id from 0 to 1023, a phase and a position"},
        {"p:0:tap:0:0", "a pointer's phase is press, drag or release"},
        {"p:0:press:1e30:0", "a pointer's position is two numbers of pixels"},
        {"p:0:press:0x10:0", "a pointer's position is two numbers of pixels"},
        {"q:1", "an unknown item \"q:1\""},
        {"", "an unknown item \"\""},
    };
    for (const auto& [item, why] : cases) {
        // A fresh frame for each item, so nothing left by one case can affect the next.
        InputFrame f;
        EXPECT_EQ(engine::parseInputItem(item, f), why) << item;
    }
    // One frame shared by both calls: the second is refused for naming the key again, though its
    // flags are valid and differ from the first.
    InputFrame twice;
    EXPECT_EQ(engine::parseInputItem("k:A:100", twice), "");
    EXPECT_EQ(engine::parseInputItem("k:A:001", twice), "the key A appears twice in one frame");
}

TEST(InputRecording, EveryKeyIsNamedAndTheNameReadsBack) {
    // Two keys sharing a name would fail here, since a name reads back as one key only.
    for (int k = 1; k < static_cast<int>(Key::Count); ++k) {
        const Key key = static_cast<Key>(k);
        EXPECT_EQ(engine::keyNamed(engine::keyName(key)), key) << engine::keyName(key);
    }
    EXPECT_EQ(engine::keyName(Key::F3), "F3");
    EXPECT_EQ(engine::keyNamed("Num7"), Key::Num7);
    EXPECT_EQ(engine::keyNamed("F13"), Key::Unknown);
}

}  // namespace
