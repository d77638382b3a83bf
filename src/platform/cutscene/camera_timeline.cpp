// CameraTimeline: cubic Hermite segments in time. A key's rate is the three-point slope through
// its neighbours, so the camera passes each key without a kink; the first and last keys rest.
#include "cutscene/camera_timeline.h"

#include <algorithm>

namespace engine::cutscene {
namespace {

glm::vec4 asVec(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::quat asQuat(const glm::vec4& v) { return glm::normalize(glm::quat(v.w, v.x, v.y, v.z)); }

// The slope at a key from the slopes of the segments on either side, weighted so that the
// longer segment counts less (exact for a quadratic through the three keys).
template <class V>
V keyRate(const V& before, const V& here, const V& after, float dtBefore, float dtAfter) {
    const V left = (here - before) / dtBefore, right = (after - here) / dtAfter;
    return (dtAfter * left + dtBefore * right) / (dtBefore + dtAfter);
}

template <class V>
V hermite(const V& p0, const V& v0, const V& p1, const V& v1, float span, float u) {
    const float u2 = u * u, u3 = u2 * u;
    return (2 * u3 - 3 * u2 + 1) * p0 + (u3 - 2 * u2 + u) * span * v0 + (-2 * u3 + 3 * u2) * p1 +
           (u3 - u2) * span * v1;
}

}  // namespace

CameraTimeline::CameraTimeline(std::vector<CameraKey> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const CameraKey& a, const CameraKey& b) { return a.time < b.time; });
    // q and -q are the same rotation; keep each key on its predecessor's side so the camera
    // turns the short way.
    for (size_t i = 1; i < keys_.size(); ++i)
        if (glm::dot(keys_[i].rotation, keys_[i - 1].rotation) < 0.0f) keys_[i].rotation = -keys_[i].rotation;

    const size_t n = keys_.size();
    velocity_.assign(n, glm::vec3(0.0f));
    spin_.assign(n, glm::vec4(0.0f));
    for (size_t i = 1; i + 1 < n; ++i) {
        const float dtBefore = keys_[i].time - keys_[i - 1].time, dtAfter = keys_[i + 1].time - keys_[i].time;
        if (dtBefore <= 0.0f || dtAfter <= 0.0f) continue;  // beside a cut the camera rests
        velocity_[i] = keyRate(keys_[i - 1].position, keys_[i].position, keys_[i + 1].position, dtBefore, dtAfter);
        spin_[i] = keyRate(asVec(keys_[i - 1].rotation), asVec(keys_[i].rotation), asVec(keys_[i + 1].rotation),
                           dtBefore, dtAfter);
    }
}

Placement CameraTimeline::at(float time) const {
    if (keys_.empty()) return {};
    if (time <= keys_.front().time) return {keys_.front().position, keys_.front().rotation};
    if (time >= keys_.back().time) return {keys_.back().position, keys_.back().rotation};
    // The segment whose end is the first key after `time`; at a cut the later key wins.
    const auto after = std::upper_bound(keys_.begin(), keys_.end(), time,
                                        [](float t, const CameraKey& k) { return t < k.time; });
    const size_t i1 = static_cast<size_t>(after - keys_.begin()), i0 = i1 - 1;
    const CameraKey &k0 = keys_[i0], &k1 = keys_[i1];
    const float span = k1.time - k0.time;
    const float u = (time - k0.time) / span;
    return {hermite(k0.position, velocity_[i0], k1.position, velocity_[i1], span, u),
            asQuat(hermite(asVec(k0.rotation), spin_[i0], asVec(k1.rotation), spin_[i1], span, u))};
}

}  // namespace engine::cutscene
