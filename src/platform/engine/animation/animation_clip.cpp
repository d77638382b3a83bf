// Keyframe sampling and the procedural limb cycles.
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace engine::animation {
namespace {
constexpr float kTwoPi = 6.28318530718f;
}

// Sorts the keys because sample() searches them by time. The sort is not stable, so keys sharing a
// time may end up in either order. Returns the clip itself so calls can be chained.
KeyframeClip& KeyframeClip::track(std::string target, Channel channel, std::vector<Key> keys, bool smooth) {
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    tracks_.push_back({std::move(target), channel, std::move(keys), smooth});
    return *this;
}

// Appends one entry per track that has keys, without clearing `out`. Times outside a track's keys
// hold its first or last value.
void KeyframeClip::sample(float t, Pose& out) const {
    for (const Track& tr : tracks_) {
        if (tr.keys.empty()) continue;
        glm::vec3 v = tr.keys.front().value;
        if (t >= tr.keys.back().time) {
            v = tr.keys.back().value;
        } else if (t > tr.keys.front().time) {
            // `t` lies strictly between the first and last key here, so `hi` is neither the
            // beginning nor the end and `lo` is valid.
            auto hi = std::upper_bound(tr.keys.begin(), tr.keys.end(), t,
                                       [](float time, const Key& k) { return time < k.time; });
            auto lo = hi - 1;
            float u = (t - lo->time) / std::max(1e-6f, hi->time - lo->time);
            // Eases in and out: a quarter of the way, 0.25, becomes 0.0625 * 2.5, about 0.16,
            // while 0, 0.5 and 1 stay put.
            if (tr.smooth) u = u * u * (3.0f - 2.0f * u);
            v = glm::mix(lo->value, hi->value, u);
        }
        out.push_back({tr.target, tr.channel, v});
    }
}

LimbCycle LimbCycle::walk() { return LimbCycle{}; }

// Fields not set here keep the defaults that walk() uses.
LimbCycle LimbCycle::run() {
    LimbCycle c;
    c.period = 0.62f;
    c.legSwing = 42.0f;
    c.armSwing = 38.0f;
    c.armBend = -25.0f;  // forearms carried forward
    c.bob = 0.06f;
    return c;
}

LimbCycle LimbCycle::idle() {
    LimbCycle c;
    c.period = 3.2f;
    c.legSwing = 0.0f;
    c.armSwing = 2.5f;
    c.bob = 0.008f;
    return c;
}

void LimbCycleClip::sample(float t, Pose& out) const {
    // The floor on the period avoids a division by zero.
    const float phase = kTwoPi * t / std::max(1e-3f, c_.period);
    const float s = std::sin(phase);
    // Lowest at each foot strike, highest as the legs pass: twice a stride.
    const float lift = c_.bob * 0.5f * (1.0f - std::cos(2.0f * phase));
    const glm::vec3 up(0.0f, lift, 0.0f);
    auto limb = [&](const std::string& name, float degrees) {
        out.push_back({name, Channel::Rotation, glm::vec3(degrees, 0.0f, 0.0f)});
        out.push_back({name, Channel::Position, up});
    };
    // Each arm swings against the leg on its own side. With run() at a quarter period the legs are
    // at 42 and -42 degrees, the left arm at -25 - 38 = -63 and the right at 13.
    limb(c_.leftLeg, c_.legSwing * s);
    limb(c_.rightLeg, -c_.legSwing * s);
    limb(c_.leftArm, c_.armBend - c_.armSwing * s);
    limb(c_.rightArm, c_.armBend + c_.armSwing * s);
    for (const std::string& r : c_.riders) out.push_back({r, Channel::Position, up});
}

// Alpha rises from 0 to 1 at half the length and falls back to 0, eased on both halves.
ClipPtr fadeDipClip(float length, std::string target) {
    auto c = std::make_shared<KeyframeClip>(length, false);
    c->track(std::move(target), Channel::Alpha, {{0.0f, glm::vec3(0.0f)}, {length * 0.5f, glm::vec3(1.0f)}, {length, glm::vec3(0.0f)}},
             true);
    return c;
}

ClipPtr alphaHoldClip(float length, float alpha, std::string target) {
    auto c = std::make_shared<KeyframeClip>(length, true);
    // A single key is enough, since sample() returns its value at any time.
    c->track(std::move(target), Channel::Alpha, {{0.0f, glm::vec3(alpha)}});
    return c;
}

}  // namespace engine::animation
