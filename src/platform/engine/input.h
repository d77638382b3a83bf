// Input state of the current frame. Backends fill it before the frame runs; tests set it directly.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class Key : std::uint8_t {
    Unknown,
    Escape,  // the back key (Android's back button arrives as Escape)
    Return,
    Space,
    Tab,
    Backspace,
    Left, Right, Up, Down,
    LeftControl, RightControl, LeftShift, RightShift, LeftAlt, RightAlt,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

// The named input axes, each -1..1 (the pedals 0..1). Every input backend writes them each frame;
// game code reads them by these names only.
namespace axes {
inline constexpr std::string_view horizontal = "Horizontal";  // steering: left -1, right +1
inline constexpr std::string_view vertical = "Vertical";      // forward +1, back -1
inline constexpr std::string_view throttle = "Throttle";      // the accelerator
inline constexpr std::string_view brake = "Brake";            // the brake pedal
inline constexpr std::string_view all[] = {horizontal, vertical, throttle, brake};
}  // namespace axes

// A key's name as scripts and recordings write it ("Escape", "Left", "A", "Num1", "F3"), and the
// key of a name (Unknown for a name that is no key).
std::string_view keyName(Key key);
Key keyNamed(std::string_view name);

enum class PointerPhase : std::uint8_t { Press, Drag, Release };

struct PointerEvent {
    int pointerId = 0;         // 0 the mouse; fingers and other pointers get their own ids
    PointerPhase phase = PointerPhase::Press;
    glm::vec2 position{0.0f};  // window pixels, origin bottom left
};

class Input {
public:
    // Clears what belongs to one frame (keys gone down or up, pointer events).
    void beginFrame();

    // --- keys
    void setKey(Key key, bool held);
    bool key(Key key) const { return held_[index(key)] && !taken_[index(key)]; }
    bool keyDown(Key key) const { return down_[index(key)] && !taken_[index(key)]; }  // went down this frame
    // The press belongs to whoever took it (a dialog's confirm key): until the key comes up, the
    // readers after it see it neither down nor held.
    void takeKey(Key key) { taken_[index(key)] = held_[index(key)]; }
    bool keyUp(Key key) const { return up_[index(key)]; }      // went up this frame
    // Sets held and both edges at once: a replay restores exactly what a frame saw, including a
    // key that went down and up again inside one frame. A key let go (`up`) is let go first.
    void restoreKey(Key key, bool held, bool down, bool up);

    // --- axes (the names in `axes`), -1..1
    void setAxis(std::string_view name, float value);
    float axis(std::string_view name) const;
    const std::unordered_map<std::string, float>& axisValues() const { return axes_; }

    // --- device acceleration in g, as a phone reports it (x right, y up the screen, z out of it)
    glm::vec3 acceleration{0.0f, -1.0f, 0.0f};

    // --- the window's size in the pixels pointer positions use; the window backend keeps it
    // current, headless runs keep this default
    glm::ivec2 screenSize{1280, 720};
    // --- the edges of the window that a notch or a rounded corner takes (left and bottom, right
    // and top), in the same pixels; the platform keeps it (a phone's browser), elsewhere none
    glm::vec2 safeInsetMin{0.0f}, safeInsetMax{0.0f};

    // --- the game went to the background this frame (a phone's home button, a browser tab hidden)
    void setFocusLost() { focusLost_ = true; }
    bool focusLost() const { return focusLost_; }

    // --- pointers
    void addPointerEvent(const PointerEvent& e) { pointerEvents_.push_back(e); }
    const std::vector<PointerEvent>& pointerEvents() const { return pointerEvents_; }

private:
    static size_t index(Key k) { return static_cast<size_t>(k); }
    static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
    std::array<bool, kKeys> held_{}, down_{}, up_{}, taken_{};
    std::unordered_map<std::string, float> axes_;
    std::vector<PointerEvent> pointerEvents_;
    bool focusLost_ = false;
};

}  // namespace engine
