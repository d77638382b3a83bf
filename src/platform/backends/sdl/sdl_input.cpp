// Keyboard, mouse, touch, game controllers and the accelerometer into engine::Input.
// Pointer positions are window pixels with the origin at the bottom left.
#include "sdl_input.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log.h"

namespace engine::sdl {
namespace {
// Translates SDL events and device readings into the engine's key states, pointer events, axes and
// tilt. SdlInput::handle() takes the queued events one by one and changes keys and pointers at
// once. finishFrame() then reads those keys back, together with stick and trigger positions polled
// from the open controllers, so it has to run after the frame's events or the axes lag behind
// them. Open controllers, fingers that are down, the mouse button and the keyboard lean are
// remembered from one frame to the next.
constexpr float kStickDeadZone = 0.15f;
// The keyboard tilts the "device" a whole g sideways, which is full lock, in a tenth of a second:
// as quick as the steering buttons, so a tap changes lane.
constexpr float kLeanMax = 1.0f;
constexpr float kLeanRate = 10.0f;  // g per second, both ways

// Rescales what lies beyond the dead zone so that the output grows from 0 at its edge instead of
// jumping to 0.15: a raw value of about 0.575 gives (0.575 - 0.15) / 0.85 = 0.5. The lower clamp
// is for -32768, which would otherwise divide to slightly below -1.
float stick(Sint16 raw) {
    const float v = std::max(static_cast<float>(raw) / 32767.0f, -1.0f);
    if (std::abs(v) < kStickDeadZone) return 0.0f;
    return std::copysign((std::abs(v) - kStickDeadZone) / (1.0f - kStickDeadZone), v);
}
float trigger(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, 0.0f, 1.0f); }
}  // namespace

// The three range checks work by offset, so Key must keep A to Z, Num1 to Num9 and F1 to F12
// consecutive and in SDL's order. Zero has its own case because SDL numbers it after 9.
Key keyFromScancode(SDL_Scancode c) {
    if (c >= SDL_SCANCODE_A && c <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (c - SDL_SCANCODE_A));
    if (c >= SDL_SCANCODE_1 && c <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (c - SDL_SCANCODE_1));
    if (c >= SDL_SCANCODE_F1 && c <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (c - SDL_SCANCODE_F1));
    switch (c) {
    case SDL_SCANCODE_0: return Key::Num0;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_AC_BACK: return Key::Escape;  // Android's back button
    case SDL_SCANCODE_RETURN: return Key::Return;
    case SDL_SCANCODE_KP_ENTER: return Key::Return;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_LCTRL: return Key::LeftControl;
    case SDL_SCANCODE_RCTRL: return Key::RightControl;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    default: return Key::Unknown;
    }
}

// The SDL sensor and controller subsystems must already be started, or the loops below find no
// devices.
SdlInput::SdlInput() {
    // Touches arrive as fingers; the mouse events SDL would copy from them would be a second pointer.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
            accelerometer_ = SDL_SensorOpen(i);
            // A sensor that fails to open leaves the pointer null, and the search goes on to the
            // next one.
            if (accelerometer_) break;
        }
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) openController(i);
}

// Has to run before SDL's controller and sensor subsystems are shut down; the backend resets its
// input first for this.
SdlInput::~SdlInput() {
    for (auto& [id, c] : controllers_) SDL_GameControllerClose(c);
    if (accelerometer_) SDL_SensorClose(accelerometer_);
}

void SdlInput::openController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) return;
    // Device indices shift as controllers come and go, so the map is keyed by the instance id,
    // which stays the same while the controller is connected.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    // SDL also announces controllers that were present at startup, so one opened by the
    // constructor can arrive here again. SDL counts opens, and this close gives back only the
    // extra one.
    if (controllers_.count(id)) {
        SDL_GameControllerClose(c);
        return;
    }
    controllers_[id] = c;
    const char* name = SDL_GameControllerName(c);
    debugLog(std::string("input: game controller connected: ") + (name ? name : "?"));
}

void SdlInput::closeController(SDL_JoystickID id) {
    auto it = controllers_.find(id);
    if (it == controllers_.end()) return;
    SDL_GameControllerClose(it->second);
    controllers_.erase(it);
}

int SdlInput::pointerIdFor(SDL_FingerID finger, bool create) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    // A motion or lift from a finger whose press was not seen gets -1, and handle() drops it.
    if (!create) return -1;
    // The smallest id not held by another finger, so ids stay small and are reused.
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == id; })) ++id;
    fingers_[finger] = id;
    return id;
}

bool SdlInput::handle(const SDL_Event& e, Input& input, glm::ivec2 win) {
    auto fromWindow = [&](int x, int y) {
        // SDL counts y from the top: in a window 720 high, y = 20 becomes 700.
        return glm::vec2(static_cast<float>(x), static_cast<float>(win.y - y));
    };
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Auto-repeat is swallowed, so a held key is set down once.
        if (e.key.repeat) return true;
        const Key k = keyFromScancode(e.key.keysym.scancode);
        if (k != Key::Unknown) input.setKey(k, e.type == SDL_KEYDOWN);
        return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
        // Remembered so that motion becomes a drag only while the left button is held.
        mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
        input.addPointerEvent({0, mouseDown_ ? PointerPhase::Press : PointerPhase::Release,
                               fromWindow(e.button.x, e.button.y)});
        return true;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return true;
        input.addPointerEvent({0, PointerPhase::Drag, fromWindow(e.motion.x, e.motion.y)});
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const int id = pointerIdFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (id < 0) return true;
        // Finger positions come as fractions of the window: (0.25, 0.25) in 1280x720 becomes (320,
        // 540).
        const glm::vec2 pos(e.tfinger.x * static_cast<float>(win.x), (1.0f - e.tfinger.y) * static_cast<float>(win.y));
        const PointerPhase phase = e.type == SDL_FINGERDOWN   ? PointerPhase::Press
                                   : e.type == SDL_FINGERUP ? PointerPhase::Release
                                                            : PointerPhase::Drag;
        input.addPointerEvent({id, phase, pos});
        // Forgotten only after the release is queued, since that event still needs the finger's
        // id.
        if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
        return true;
    }
    case SDL_CONTROLLERDEVICEADDED:
        // For this event `which` is a device index; for the removal below it is an instance id.
        openController(e.cdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        closeController(e.cdevice.which);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const bool held = e.type == SDL_CONTROLLERBUTTONDOWN;
        switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK: input.setKey(Key::Escape, held); break;
        case SDL_CONTROLLER_BUTTON_START: input.setKey(Key::Return, held); break;
        case SDL_CONTROLLER_BUTTON_A: input.setKey(Key::Space, held); break;
        // The play scene's panel keys: horn, camera, gear.
        case SDL_CONTROLLER_BUTTON_X: input.setKey(Key::H, held); break;
        case SDL_CONTROLLER_BUTTON_Y: input.setKey(Key::C, held); break;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: input.setKey(Key::G, held); break;
        // The D-pad sets the arrow keys, so finishFrame() turns it into steering, throttle and
        // brake like the keyboard.
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: input.setKey(Key::Left, held); break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: input.setKey(Key::Right, held); break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: input.setKey(Key::Up, held); break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: input.setKey(Key::Down, held); break;
        default: break;
        }
        return true;
    }
    default: return false;
    }
}

void SdlInput::finishFrame(Input& input, float dt) {
    auto held = [&](Key a, Key b) { return input.key(a) || input.key(b) ? 1.0f : 0.0f; };
    float steer = held(Key::Right, Key::D) - held(Key::Left, Key::A);
    float accel = held(Key::Up, Key::W);
    float brake = held(Key::Down, Key::S);
    float stickX = 0.0f, rt = 0.0f, lt = 0.0f;
    for (auto& [id, c] : controllers_) {
        const float x = stick(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX));
        // With several controllers the stick pushed furthest wins, and the triggers below likewise
        // take the largest value, rather than adding up.
        if (std::abs(x) > std::abs(stickX)) stickX = x;
        rt = std::max(rt, trigger(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT)));
        lt = std::max(lt, trigger(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT)));
    }
    input.setAxis(axes::horizontal, steer + stickX);
    input.setAxis(axes::vertical, accel - brake + rt - lt);
    // The larger of key and trigger, not their sum, so using both still gives at most 1.
    input.setAxis(axes::throttle, std::max(accel, rt));
    input.setAxis(axes::brake, std::max(brake, lt));

    if (accelerometer_) {
        float g[3] = {0, 0, 0};
        if (SDL_SensorGetData(accelerometer_, g, 3) == 0)
            // SDL reports the push against gravity in m/s^2; the game wants gravity itself in g.
            input.acceleration = -glm::vec3(g[0], g[1], g[2]) / SDL_STANDARD_GRAVITY;
        // With a real sensor Q and E do not tilt, and a failed read leaves the acceleration
        // untouched.
        return;
    }
    // No accelerometer: Q and E lean the "device" left and right, and it rights itself on release.
    const float want = (input.key(Key::E) ? kLeanMax : 0.0f) - (input.key(Key::Q) ? kLeanMax : 0.0f);
    // At 60 frames a second a step is about 0.167 g, so full lean takes six frames. A negative
    // `dt` counts as zero.
    const float step = kLeanRate * std::max(dt, 0.0f);
    // Limited by `want` on either side, so the lean stops exactly there instead of swinging around
    // it.
    lean_ = want > lean_ ? std::min(lean_ + step, want) : std::max(lean_ - step, want);
    // Keeps gravity at length 1: a lean of 0.6 gives (0.6, -0.8, 0), and no lean points straight
    // down. The inner max keeps rounding from handing sqrt a negative number.
    input.acceleration = glm::vec3(lean_, -std::sqrt(std::max(1.0f - lean_ * lean_, 0.0f)), 0.0f);
}

}  // namespace engine::sdl
