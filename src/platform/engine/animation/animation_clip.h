// Animation clips: what a clip says about its figure at a moment (a pose: offsets of the named
// parts' rotation, position and scale from where they rest, and a UI element's alpha), and the
// clips the game uses: keyframe tracks and the procedural walk, run and idle cycles.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine::animation {

enum class Channel : std::uint8_t {
    Rotation,  // Euler degrees (x, y, z) turned on top of the part's resting rotation
    Position,  // added to the part's resting position
    Scale,     // multiplies the part's resting scale
    Alpha,     // x: the alpha of the part's UI graphic
};

struct PoseValue {
    std::string target;  // a child path from the animated object; "" is the object itself
    Channel channel;
    glm::vec3 value;
};
using Pose = std::vector<PoseValue>;

class AnimationClip {
public:
    virtual ~AnimationClip() = default;
    virtual float length() const = 0;  // seconds of one pass
    virtual bool looping() const = 0;
    // The pose `t` seconds in (0 .. length; a looping clip is handed its wrapped time).
    virtual void sample(float t, Pose& out) const = 0;
};
using ClipPtr = std::shared_ptr<const AnimationClip>;

// Keys interpolated linearly (or smoothly) per track; before the first and after the last key
// the track holds.
class KeyframeClip : public AnimationClip {
public:
    struct Key {
        float time;
        glm::vec3 value;
    };
    struct Track {
        std::string target;
        Channel channel;
        std::vector<Key> keys;  // in time order
        bool smooth = false;    // ease in and out between keys
    };

    KeyframeClip(float length, bool looping) : length_(length), looping_(looping) {}
    KeyframeClip& track(std::string target, Channel channel, std::vector<Key> keys, bool smooth = false);

    float length() const override { return length_; }
    bool looping() const override { return looping_; }
    void sample(float t, Pose& out) const override;

private:
    float length_;
    bool looping_;
    std::vector<Track> tracks_;
};

// A figure's limbs swinging about their joints (their local x axes): legs against each other,
// arms against the legs, the whole figure bobbing twice a stride. One clip serves walk, run and
// idle with different numbers.
struct LimbCycle {
    float period = 1.0f;       // seconds per stride (two steps)
    float legSwing = 25.0f;    // degrees either way
    float armSwing = 20.0f;
    float armBend = 0.0f;      // arms held this far forward throughout (a runner's)
    float bob = 0.03f;         // metres up and down, twice a stride
    // The figure's parts, as child names of the animated object.
    std::string leftArm = "armL", rightArm = "armR", leftLeg = "legL", rightLeg = "legR";
    // Parts that ride the bob without swinging (the torso and head).
    std::vector<std::string> riders{"body", "head"};

    static LimbCycle walk();
    static LimbCycle run();
    static LimbCycle idle();  // breathing: a slow, small sway
};

class LimbCycleClip : public AnimationClip {
public:
    explicit LimbCycleClip(LimbCycle cycle) : c_(std::move(cycle)) {}
    float length() const override { return c_.period; }
    bool looping() const override { return true; }
    void sample(float t, Pose& out) const override;

private:
    LimbCycle c_;
};

// A UI graphic's alpha from 0 up to 1 and back to 0 over `length` seconds (a dip to black).
ClipPtr fadeDipClip(float length, std::string target = "");
// A UI graphic's alpha held at `alpha`, looping with a period of `length` (an overlay at rest).
ClipPtr alphaHoldClip(float length, float alpha, std::string target = "");

}  // namespace engine::animation
