// The synthesiser's workings: wavetable oscillators (a bright and a dull table, blended as the
// note ages), RBJ biquad filters, a feedback echo and loop-aware writing.
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace engine::audio::synth {
namespace {
// Sounds are built by adding samples into a buffer of interleaved floats, which is then reworked
// in place. The note, sweep and noise writers work out one sample at a time, shape it with an
// envelope and pan, and pass it on to be added at a frame that is wrapped in a loop or dropped
// outside a one-shot. Drums are pairs of sweeps and noise bursts. Filters, echo, levels and fades
// change what the buffer holds at that moment, so a sound added after a filter is not filtered.
// The finished samples are copied into a clip.
constexpr double kPi = 3.14159265358979323846;
constexpr int kTable = 2048;

using Table = std::vector<float>;

// A single cycle of the given harmonics, normalised to a peak of 1.
Table makeTable(const std::vector<std::pair<int, float>>& harmonics) {
    // The extra entry lets lookup() read t[i + 1] even from the last step of the cycle.
    Table t(kTable + 1, 0.0f);
    for (int i = 0; i < kTable; ++i) {
        double s = 0.0;
        for (auto [h, a] : harmonics) s += a * std::sin(2.0 * kPi * h * i / kTable);
        t[i] = static_cast<float>(s);
    }
    float peak = 0.0f;
    for (float v : t) peak = std::max(peak, std::abs(v));
    // An empty or all-zero list has no peak to divide by and stays a silent table.
    if (peak > 0.0f)
        for (float& v : t) v /= peak;
    t[kTable] = t[0];
    return t;
}

// Tables are few (a handful of instruments × the harmonics that fit under Nyquist): keep them,
// one cache per thread so that clips can be made side by side.
const Table& tableFor(const std::vector<std::pair<int, float>>& harmonics) {
    // The whole harmonic list is the key. Map entries stay where they are when others are added,
    // so note() can hold one table while it asks for the second.
    thread_local std::map<std::vector<std::pair<int, float>>, Table> cache;
    auto it = cache.find(harmonics);
    if (it == cache.end()) it = cache.emplace(harmonics, makeTable(harmonics)).first;
    return it->second;
}

// `phase` in cycles, already within 0..1.
inline float lookup(const Table& t, double phase) {
    const double p = phase * kTable;
    // Splits the position into an entry and a fraction: phase 0.5001 gives 1024.2048, so entry
    // 1024 and 0.2048 of the way to the next. The clamp covers a phase of exactly 1, which reads
    // the closing entry.
    const int i = std::min(static_cast<int>(p), kTable - 1);
    const float f = static_cast<float>(p - i);
    return t[i] + (t[i + 1] - t[i]) * f;
}

// One oscillator read: the dull table alone once the bright part has faded, the bright alone
// when it never fades.
inline float voice(const Table& bright, const Table& dull, double phase, float mixBright, bool fades) {
    if (!fades) return lookup(bright, phase);
    const float d = lookup(dull, phase);
    return mixBright < 1e-4f ? d : d + (lookup(bright, phase) - d) * mixBright;
}

// Frequency ratio for an interval in cents: 1200 gives 2, an octave, and 100 gives about 1.0595, a
// semitone.
float cents(float c) { return std::exp2(c / 1200.0f); }

// Holds both the coefficients and the last two inputs and outputs, so each channel or sound needs
// its own copy. The default coefficients pass the input through unchanged.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    float run(float x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older value has to be moved along before the newer one overwrites it.
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return static_cast<float>(y);
    }
};

enum class Kind { Low, High, Band };
Biquad design(Kind kind, double hz, double q, int rate) {
    // The clamp keeps the angle between 0 and 0.9π, where the sine is positive. At 44100 Hz the
    // highest usable frequency is 19845 Hz.
    const double w = 2.0 * kPi * std::clamp(hz, 10.0, rate * 0.45) / rate;
    const double alpha = std::sin(w) / (2.0 * q), c = std::cos(w);
    double b0, b1, b2;
    const double a0 = 1 + alpha, a1 = -2 * c, a2 = 1 - alpha;
    switch (kind) {
        case Kind::Low: b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2; break;
        case Kind::High: b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2; break;
        default: b0 = alpha, b1 = 0, b2 = -alpha; break;
    }
    Biquad f;
    // Dividing by a0 here spares run() a division per sample.
    f.b0 = b0 / a0, f.b1 = b1 / a0, f.b2 = b2 / a0, f.a1 = a1 / a0, f.a2 = a2 / a0;
    return f;
}

struct Noise {
    std::uint32_t s;
    // A xorshift state of zero would yield zero for ever, so a zero seed is replaced.
    explicit Noise(std::uint32_t seed) : s(seed ? seed : 0x9E3779B9u) {}
    float next() {
        s ^= s << 13, s ^= s >> 17, s ^= s << 5;
        return static_cast<float>(s) / 2147483648.0f - 1.0f;
    }
};
}  // namespace

// Twelve notes double the frequency: 81 gives 880 Hz, and 60 about 261.6 Hz.
float noteHz(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }

float Envelope::at(float t, float held) const {
    // The level while held. With the default values, 0.06 s is halfway through the decay: 1 - 0.3
    // × 0.5 = 0.85.
    auto sustained = [&](float u) {
        if (u < attack) return attack > 0.0f ? u / attack : 1.0f;
        u -= attack;
        if (u < decay) return 1.0f - (1.0f - sustain) * (decay > 0.0f ? u / decay : 1.0f);
        return sustain;
    };
    if (t < 0.0f) return 0.0f;
    if (t < held) return sustained(t);
    // The release starts from the level actually reached, so a note let go during its attack does
    // not jump. With a 0.01 s attack and 0.005 s held, it falls from 0.5.
    const float atRelease = sustained(held);
    const float r = t - held;
    if (release <= 0.0f || r >= release) return 0.0f;
    // An exponential-looking release that still reaches 0 at its end.
    const float k = 1.0f - r / release;
    // Squaring makes the fall steep at first and gentle at the end: halfway through the release a
    // quarter of the level is left.
    return atRelease * k * k;
}

Buffer::Buffer(double seconds, int channels, int sampleRate, bool loop)
    : Buffer(static_cast<size_t>(std::llround(seconds * sampleRate)), channels, sampleRate, loop) {}

Buffer::Buffer(size_t frames, int channels, int sampleRate, bool loop)
    : rate_(sampleRate), channels_(channels), frames_(frames), loop_(loop), data_(frames * channels, 0.0f) {}

namespace {
// The frame a write lands on: wrapped round in a loop, or -1 outside a buffer that does not loop.
// Most writes are inside, so the division is only paid at the edges.
inline std::int64_t landing(std::int64_t frame, size_t frames, bool loop) {
    const auto n = static_cast<std::int64_t>(frames);
    // As an unsigned number a negative frame is huge, so one comparison checks both ends.
    if (static_cast<std::uint64_t>(frame) < frames) return frame;
    if (!loop || n == 0) return -1;
    // The remainder keeps the sign of a negative frame, hence the second step: in 100 frames, -3
    // becomes 97 and 250 becomes 50.
    return ((frame % n) + n) % n;
}
}  // namespace

void Buffer::add(std::int64_t frame, int channel, float v) {
    const std::int64_t f = landing(frame, frames_, loop_);
    if (f >= 0) data_[static_cast<size_t>(f) * channels_ + channel] += v;
}

namespace {
// Constant-power pan gains, 1 each in the centre.
struct PanGains {
    float left = 1.0f, right = 1.0f;
    explicit PanGains(float pan) {
        // Maps the pan to an angle from 0 to π/2. The centre is π/4, whose cosine and sine of
        // 0.7071 are scaled up to 1; hard left gives about 1.414 and 0.
        const float a = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * static_cast<float>(kPi);
        left = std::cos(a) * 1.41421356f;
        right = std::sin(a) * 1.41421356f;
    }
};
}  // namespace

void Buffer::addPanned(std::int64_t frame, float v, float pan) {
    if (channels_ == 1) {
        add(frame, 0, v);
        return;
    }
    const PanGains g(pan);
    add(frame, 0, v * g.left);
    add(frame, 1, v * g.right);
}

// Takes ready-made gains so that a loop with a fixed pan works them out once, and finds the
// landing frame once for both sides.
void Buffer::addPair(std::int64_t frame, float v, float left, float right) {
    const std::int64_t f = landing(frame, frames_, loop_);
    if (f < 0) return;
    float* at = &data_[static_cast<size_t>(f) * channels_];
    if (channels_ == 1) {
        at[0] += v;
        return;
    }
    at[0] += v * left;
    at[1] += v * right;
}

void Buffer::note(const Instrument& ins, double start, double held, float midi, float gain, float pan) {
    const float hz = noteHz(midi);
    const float nyquist = rate_ * 0.45f;
    std::vector<std::pair<int, float>> bright, dull;
    // Harmonics that would pass the limit are left out, since they would fold back as false tones.
    // They are tested with the detune and pitch drop added. A plain 440 Hz note at 44100 Hz keeps
    // harmonic 45 (19800 Hz) and loses 46.
    for (auto [h, a] : ins.harmonics)
        if (h * hz * cents(ins.detuneCents + ins.pitchDropCents) < nyquist) bright.push_back({h, a});
    if (bright.empty()) return;
    // The dull table keeps the lowest harmonic that fits and 30% of the next one listed.
    dull.push_back(bright.front());
    if (bright.size() > 1) dull.push_back({bright[1].first, bright[1].second * 0.3f});
    const Table& tb = tableFor(bright);
    const Table& td = tableFor(dull);
    // The loop runs on past the held time so that the release is heard.
    const double length = held + ins.envelope.tail();
    const auto n = static_cast<std::int64_t>(length * rate_);
    const auto first = static_cast<std::int64_t>(std::llround(start * rate_));
    // The second oscillator starts 0.37 of a cycle along, so the pair does not begin in step.
    double phase = 0.0, phase2 = 0.37;
    const float detune = cents(ins.detuneCents);
    const PanGains pg(pan);
    // Per-sample decays as running products: exp() once per note, not once per sample.
    const float brightStep = std::exp(-ins.brightnessDecay / rate_);
    float mixBright = 1.0f;
    const bool fades = ins.brightnessDecay > 0.0f;
    const double vibratoStep = 2.0 * kPi * ins.vibratoHz / rate_;
    const double vcos = std::cos(vibratoStep), vsin = std::sin(vibratoStep);
    double vc = 1.0, vs = 0.0;
    for (std::int64_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / rate_;
        double f = hz;
        if (ins.vibratoCents > 0.0f || ins.pitchDropCents != 0.0f) {
            float c = 0.0f;
            if (ins.vibratoCents > 0.0f) {
                // sin(step · i) by turning a unit phasor: no sin() per sample.
                c += ins.vibratoCents * static_cast<float>(vs);
                // Both new values need the old pair, so neither is stored until both are known.
                const double nc = vc * vcos - vs * vsin, ns = vs * vcos + vc * vsin;
                vc = nc, vs = ns;
            }
            if (ins.pitchDropCents != 0.0f) c += ins.pitchDropCents * std::exp(-t / ins.pitchDropTime);
            f *= cents(c);
        }
        // The phase is summed step by step rather than computed from the time, so a changing pitch
        // bends the wave without a jump.
        phase += f / rate_;
        if (phase >= 1.0) phase -= std::floor(phase);
        float s = voice(tb, td, phase, mixBright, fades);
        if (ins.detuneCents != 0.0f) {
            phase2 += f * detune / rate_;
            if (phase2 >= 1.0) phase2 -= std::floor(phase2);
            // Averaging keeps two voices within the level of one.
            s = 0.5f * (s + voice(tb, td, phase2, mixBright, fades));
        }
        mixBright *= brightStep;
        addPair(first + i, s * ins.envelope.at(t, static_cast<float>(held)) * gain, pg.left, pg.right);
    }
}

void Buffer::sweep(double start, double length, float fromHz, float toHz, float gain, float decay, float pan) {
    const auto n = static_cast<std::int64_t>(length * rate_);
    const auto first = static_cast<std::int64_t>(std::llround(start * rate_));
    double phase = 0.0;
    for (std::int64_t i = 0; i < n; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(n);
        const float t = static_cast<float>(i) / rate_;
        // The pitch falls by equal ratios in equal times: from 130 to 42 Hz it passes about 74 Hz
        // at the midpoint. Both frequencies must be above zero.
        const double f = fromHz * std::pow(toHz / fromHz, u);
        phase += f / rate_;
        const float attack = std::min(1.0f, t / 0.002f);
        // A ramp over the last 4 ms, about 176 frames at 44100 Hz, keeps the cut-off from
        // clicking.
        const float end = std::min(1.0f, (n - i) / (0.004f * rate_));
        const float v = static_cast<float>(std::sin(2.0 * kPi * phase)) * std::exp(-decay * t) * attack * end;
        addPanned(first + i, v * gain, pan);
    }
}

void Buffer::noise(double start, double length, float centreHz, float q, float gain, float decay, float attack,
                   float pan, std::uint32_t seed) {
    // Filter and generator are fresh for each call, so the same arguments give the same noise.
    Biquad bp = design(Kind::Band, centreHz, q, rate_);
    Noise rng(seed);
    const auto n = static_cast<std::int64_t>(length * rate_);
    const auto first = static_cast<std::int64_t>(std::llround(start * rate_));
    const PanGains pg(pan);
    const float step = std::exp(-decay / rate_);
    float fall = 1.0f;
    for (std::int64_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / rate_;
        const float env = std::min(1.0f, attack > 0.0f ? t / attack : 1.0f) * fall *
                          std::min(1.0f, (n - i) / (0.004f * rate_));
        fall *= step;
        addPair(first + i, bp.run(rng.next()) * env * gain, pg.left, pg.right);
    }
}

void Buffer::kick(double start, float gain) {
    sweep(start, 0.32, 130.0f, 42.0f, gain, 9.0f);
    noise(start, 0.02, 3000.0f, 0.7f, gain * 0.25f, 120.0f);
}

void Buffer::snare(double start, float gain, float pan) {
    // The start time goes into the seed so that hits at different times differ: 0.5 s gives 507.
    noise(start, 0.22, 1900.0f, 0.6f, gain, 16.0f, 0.001f, pan, 7u + static_cast<std::uint32_t>(start * 1000));
    sweep(start, 0.12, 230.0f, 170.0f, gain * 0.45f, 24.0f, pan);
}

void Buffer::hat(double start, float gain, bool open, float pan) {
    noise(start, open ? 0.3 : 0.06, 8500.0f, 1.1f, gain, open ? 9.0f : 55.0f, 0.0005f, pan,
          13u + static_cast<std::uint32_t>(start * 997));
}

namespace {
void filterAll(Buffer& b, const Biquad& proto) {
    for (int ch = 0; ch < b.channels(); ++ch) {
        // Each channel starts from its own copy, so one side's history does not leak into the
        // other.
        Biquad f = proto;
        if (b.loops())  // run once to settle the filter on the loop's end, so its start follows on
            for (size_t i = 0; i < b.frames(); ++i) f.run(b.at(i, ch));
        for (size_t i = 0; i < b.frames(); ++i) b.at(i, ch) = f.run(b.at(i, ch));
    }
}
}  // namespace

// A q of 0.7071 gives the Butterworth response, flat up to the cutoff with no resonant peak.
void Buffer::lowpass(float cutoffHz) { filterAll(*this, design(Kind::Low, cutoffHz, 0.7071, rate_)); }
void Buffer::highpass(float cutoffHz) { filterAll(*this, design(Kind::High, cutoffHz, 0.7071, rate_)); }

void Buffer::echo(double delay, float feedback, float mix) {
    const auto d = static_cast<size_t>(delay * rate_);
    if (d == 0 || d >= frames_) return;
    std::vector<float> wet(data_.size(), 0.0f);
    const int passes = loop_ ? 3 : 1;  // a loop's echoes carry over its seam
    for (int pass = 0; pass < passes; ++pass)
        for (size_t i = 0; i < frames_; ++i) {
            if (!loop_ && i < d) continue;
            // Adding the frame count first keeps the unsigned subtraction from going below zero:
            // with 100 frames and a delay of 30, frame 10 reads frame 80.
            const size_t j = (i + frames_ - d) % frames_;
            for (int ch = 0; ch < channels_; ++ch) {
                // Ping-pong in stereo: each repeat comes from the other side.
                const int from = channels_ == 2 ? 1 - ch : ch;
                // The wet signal feeds itself, so with a feedback of 0.5 the repeats come at 1,
                // 0.5 and 0.25. The dry samples stay untouched until all passes are done; later
                // passes find the loop's end already filled and carry it over the start.
                wet[i * channels_ + ch] = data_[j * channels_ + from] + feedback * wet[j * channels_ + from];
            }
        }
    for (size_t k = 0; k < data_.size(); ++k) data_[k] += mix * wet[k];
}

void Buffer::normalize(float peak) {
    float m = 0.0f;
    for (float v : data_) m = std::max(m, std::abs(v));
    // Silence stays silent instead of being divided by zero.
    if (m <= 0.0f) return;
    const float k = peak / m;
    for (float& v : data_) v *= k;
}

void Buffer::saturate(float drive) {
    if (drive <= 0.0f) return;
    // Dividing by this keeps full scale at full scale. With a drive of 2, a sample of 0.5 rises to
    // about 0.79.
    const float norm = std::tanh(drive);
    for (float& v : data_) v = std::tanh(drive * v) / norm;
}

void Buffer::crossfadeLoop(double seconds) {
    // At most half the buffer is used, so the faded tail and the start do not overlap.
    const auto l = std::min(static_cast<size_t>(seconds * rate_), frames_ / 2);
    if (l == 0) return;
    const size_t keep = frames_ - l;
    for (size_t i = 0; i < l; ++i) {
        const float a = static_cast<float>(i) / static_cast<float>(l);
        // Equal power keeps noise as loud through the seam as around it.
        const float in = std::sin(a * 0.5f * static_cast<float>(kPi)), out = std::cos(a * 0.5f * static_cast<float>(kPi));
        for (int ch = 0; ch < channels_; ++ch)
            data_[i * channels_ + ch] = data_[i * channels_ + ch] * in + data_[(keep + i) * channels_ + ch] * out;
    }
    // The tail now lives in the start and is cut off: frame 0 holds what used to follow the new
    // last frame. The loop gets shorter, 10 s with a 1 s fade becoming 9 s.
    frames_ = keep;
    data_.resize(keep * channels_);
}

void Buffer::fadeIn(double seconds) {
    const auto l = std::min(static_cast<size_t>(seconds * rate_), frames_);
    for (size_t i = 0; i < l; ++i)
        for (int ch = 0; ch < channels_; ++ch) data_[i * channels_ + ch] *= static_cast<float>(i) / l;
}

void Buffer::fadeOut(double seconds) {
    const auto l = std::min(static_cast<size_t>(seconds * rate_), frames_);
    // Counts back from the end, so the last frame is multiplied by 0.
    for (size_t i = 0; i < l; ++i)
        for (int ch = 0; ch < channels_; ++ch) data_[(frames_ - 1 - i) * channels_ + ch] *= static_cast<float>(i) / l;
}

ClipPtr Buffer::toClip(std::string name) const {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->sampleRate = rate_;
    c->channels = channels_;
    // The samples are copied, so later changes to the buffer do not reach the clip.
    c->samples = data_;
    return c;
}

// Frames go across one for one, without resampling. The channel remainder sends a mono source to
// both sides of a stereo target, while a mono target takes just the first channel.
void mix(Buffer& dst, const Buffer& src, double atSeconds, float gain) {
    const auto first = static_cast<std::int64_t>(std::llround(atSeconds * dst.sampleRate()));
    for (size_t i = 0; i < src.frames(); ++i)
        for (int ch = 0; ch < dst.channels(); ++ch)
            dst.add(first + static_cast<std::int64_t>(i), ch, const_cast<Buffer&>(src).at(i, ch % src.channels()) * gain);
}

}  // namespace engine::audio::synth
