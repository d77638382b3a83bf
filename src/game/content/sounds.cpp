// The game's clips, composed and synthesised here: short effects shaped with envelopes and a few
// harmonics, loops whose every part repeats a whole number of times in the loop (so they have no
// seam), and songs written out note by note on a small sequencer.
#include "content/sounds.h"

#include <cmath>
#include <future>
#include <initializer_list>
#include <map>
#include <mutex>
#include <vector>

#include "engine/audio/synth.h"

namespace game::content {
namespace {
using engine::audio::synth::Buffer;
using engine::audio::synth::Envelope;
using engine::audio::synth::Instrument;
// Synthesises the game's sounds into buffers and hands them out as clips. Effects and vehicle
// loops go through once(), which runs a maker on first request and shares its result from then on;
// music is wrapped in a deferred clip that knows its name and length before any sample exists. In
// a music maker a Song turns beats into seconds, the Instruments give the notes their tone, and
// echo and levelling come after the last note. Makers share nothing but constants, so different
// ones can run on different threads; the map in once() has a lock.
constexpr double kTwoPi = 6.283185307179586;

// Each effect is made once, by whoever asks first; the songs are deferred clips, made on a worker
// thread when they are first played where they are heard.
using Maker = ClipPtr (*)();
// Guards the map in once() and is not held while a clip is being made.
std::mutex madeLock;
ClipPtr once(Maker make) {
    static std::map<Maker, std::shared_future<ClipPtr>> made;
    std::shared_future<ClipPtr> clip;
    {
        std::lock_guard<std::mutex> hold(madeLock);
        auto it = made.find(make);
        // A deferred task does not start here; it runs inside the first get(), on the thread that
        // calls it. Storing the future before the work is done lets a second caller find it and
        // wait, not make the clip again.
        if (it == made.end()) it = made.emplace(make, std::async(std::launch::deferred, make).share()).first;
        // Each caller takes its own copy of the future, so nothing in the map is touched after the
        // lock is released.
        clip = it->second;
    }
    // Outside the lock, so a slow maker holds up only those who want the same clip. If a maker
    // throws, the exception is kept and thrown to later callers too.
    return clip.get();
}

// --- instruments
Instrument electricPiano() {
    Instrument i;
    // Pairs of harmonic number and level: on a 440 Hz note the second sounds at 880 Hz with 0.45
    // of the fundamental's level.
    i.harmonics = {{1, 1.0f}, {2, 0.45f}, {3, 0.18f}, {4, 0.12f}, {6, 0.05f}};
    i.envelope = {0.004f, 0.9f, 0.25f, 0.35f};
    i.brightnessDecay = 3.0f;
    return i;
}
Instrument pad() {
    Instrument i;
    // Levels of 1/h are those of a sawtooth wave, here cut off after nine harmonics.
    for (int h = 1; h <= 9; ++h) i.harmonics.push_back({h, 1.0f / h});
    i.envelope = {0.35f, 0.6f, 0.75f, 0.9f};
    i.detuneCents = 9.0f;
    i.brightnessDecay = 0.9f;
    return i;
}
Instrument bass() {
    Instrument i;
    // Stops at the fifth harmonic. makeSynthTrack adds 6 to 10 to a copy, so one added here would
    // sound twice there.
    i.harmonics = {{1, 1.0f}, {2, 0.55f}, {3, 0.25f}, {4, 0.12f}, {5, 0.05f}};
    i.envelope = {0.006f, 0.25f, 0.55f, 0.08f};
    i.brightnessDecay = 4.0f;
    return i;
}
Instrument pluck() {
    Instrument i;
    // The power 1.2 makes the upper harmonics fall faster than a sawtooth's: the tenth is at 0.063
    // where the saw would have 0.1.
    for (int h = 1; h <= 10; ++h) i.harmonics.push_back({h, std::pow(1.0f / h, 1.2f)});
    i.envelope = {0.002f, 0.35f, 0.0f, 0.2f};
    i.brightnessDecay = 7.0f;
    return i;
}
Instrument softLead() {
    Instrument i;
    i.harmonics = {{1, 1.0f}, {2, 0.3f}, {3, 0.22f}, {4, 0.07f}, {5, 0.05f}};
    i.envelope = {0.025f, 0.2f, 0.65f, 0.22f};
    i.vibratoHz = 5.0f;
    i.vibratoCents = 9.0f;
    return i;
}
Instrument squareLead() {
    Instrument i;
    // Odd harmonics at about 1/h come close to a square wave; the faint second keeps it from being
    // a pure one.
    i.harmonics = {{1, 1.0f}, {3, 0.33f}, {5, 0.2f}, {7, 0.14f}, {9, 0.1f}, {2, 0.08f}};
    i.envelope = {0.01f, 0.15f, 0.6f, 0.15f};
    i.vibratoHz = 5.5f;
    i.vibratoCents = 12.0f;
    i.brightnessDecay = 1.0f;
    return i;
}
Instrument sawLead() {
    Instrument i;
    for (int h = 1; h <= 12; ++h) i.harmonics.push_back({h, 1.0f / h});
    i.envelope = {0.03f, 0.3f, 0.7f, 0.3f};
    i.detuneCents = 7.0f;
    i.vibratoHz = 5.0f;
    i.vibratoCents = 10.0f;
    i.brightnessDecay = 0.6f;
    return i;
}
Instrument bell() {
    Instrument i;
    i.harmonics = {{1, 1.0f}, {2, 0.5f}, {3, 0.3f}, {4, 0.22f}, {6, 0.12f}, {8, 0.06f}};
    i.envelope = {0.002f, 1.1f, 0.0f, 0.5f};
    i.brightnessDecay = 5.0f;
    return i;
}
Instrument vibes() {
    // Starts from the bell and replaces the envelope and vibrato, so a change to the bell's
    // harmonics is heard here as well.
    Instrument i = bell();
    i.envelope = {0.003f, 1.4f, 0.1f, 0.6f};
    i.vibratoHz = 4.5f;
    i.vibratoCents = 6.0f;
    return i;
}

// --- a tiny sequencer: beats in, seconds out
struct Song {
    double bpm;
    int bars;
    double swing = 0.0;  // 0 straight; 1/3 delays every off-beat eighth into a triplet feel
    double tail = 0.0;   // seconds after the last bar, for the last notes to ring out
    // For the time at which something starts. With swing 1/3, beat 1.5 becomes 1.667, which at 84
    // beats a minute is 1.19 s where straight time gives 1.07 s.
    double beat(double b) const {
        const double whole = std::floor(b), part = b - whole;
        // Only the exact half of a beat is moved; quarters and three quarters stay put. The
        // tolerance absorbs rounding in sums such as o + 3.5.
        const double swung = std::abs(part - 0.5) < 1e-9 ? 0.5 + swing * 0.5 : part;
        return (whole + swung) * 60.0 / bpm;
    }
    // For lengths and delays, which have no place in the bar and so take no swing.
    double beats(double n) const { return n * 60.0 / bpm; }
    // Four beats to the bar throughout.
    double seconds() const { return beats(bars * 4.0); }
    double clipSeconds() const { return seconds() + tail; }
};

// The songs' tempo and length are known before they are made: what keeps only the books (a run
// without sound) needs no more.
const Song kBackgroundSong{112.0, 8};
// With no tail the clip ends on the bar line, so a repeat comes in on the beat: 32 beats at 88 a
// minute are about 21.8 s.
const Song kMenuSong{88.0, 8};
const Song kPopSong{124.0, 16, 0.0, 1.0};
// Eight bars are 22.86 s, and the tail brings the clip to 24.36 s.
const Song kJazzSong{84.0, 8, 1.0 / 3.0, 1.5};
const Song kSynthSong{100.0, 12, 0.0, 1.5};

struct Note {
    double at, length;  // beats
    // A MIDI note number: 60 is middle C and 12 steps make an octave.
    float midi;
};

using Chord = std::vector<float>;

void playLine(Buffer& b, const Song& s, const Instrument& ins, const std::vector<Note>& line, float gain,
              float pan = 0.0f, double offsetBeats = 0.0) {
    // The offset is added before the swing is worked out, so it must be whole beats or other notes
    // would be swung. Holding notes for 0.95 of their length leaves a small gap between repeats of
    // one pitch.
    for (const Note& n : line)
        b.note(ins, s.beat(n.at + offsetBeats), s.beats(n.length) * 0.95, n.midi, gain, pan);
}

// Chord tones held for a bar each, spread across the stereo field.
void padChords(Buffer& b, const Song& s, const std::vector<Chord>& chords, float gain) {
    // The number of chords sets how many bars are filled, not s.bars, so each song's chord list
    // has to match its length.
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        const Chord& c = chords[bar];
        for (size_t k = 0; k < c.size(); ++k) {
            // Three tones land at -0.6, 0 and 0.6, four at -0.6, -0.2, 0.2 and 0.6. A single tone
            // goes in the middle, which also avoids dividing by zero.
            const float pan = c.size() > 1 ? -0.6f + 1.2f * static_cast<float>(k) / (c.size() - 1) : 0.0f;
            b.note(pad(), s.beat(bar * 4.0), s.beats(4.0) * 0.9, c[k], gain, pan);
        }
    }
}

// --- effects
ClipPtr makeClick() {
    Buffer b(0.09);
    b.sweep(0.0, 0.06, 1900.0f, 1250.0f, 0.6f, 70.0f);
    b.sweep(0.0, 0.08, 430.0f, 380.0f, 0.3f, 45.0f);  // the body of the knock
    b.noise(0.0, 0.012, 4500.0f, 1.2f, 0.35f, 300.0f);
    b.fadeOut(0.01);
    // The levels in the calls above set the balance between the layers; this last step sets the
    // loudness of the whole.
    b.normalize(0.55f);
    return b.toClip("button click");
}

ClipPtr makeTick() {
    Buffer b(0.06);
    b.noise(0.0, 0.02, 3200.0f, 5.0f, 0.9f, 250.0f, 0.0005f, 0.0f, 3u);
    b.sweep(0.0, 0.03, 2600.0f, 2400.0f, 0.25f, 160.0f);
    b.sweep(0.0, 0.045, 900.0f, 840.0f, 0.22f, 90.0f);
    b.fadeOut(0.008);
    b.normalize(0.5f);
    return b.toClip("indicator tick");
}

ClipPtr makeHorn() {
    Buffer b(1.0);
    Instrument brass;
    for (int h = 1; h <= 12; ++h) brass.harmonics.push_back({h, std::pow(1.0f / h, 0.9f)});
    brass.envelope = {0.03f, 0.1f, 0.85f, 0.14f};
    brass.pitchDropCents = -45.0f;  // air horns start flat and rise into the note
    brass.pitchDropTime = 0.05f;
    // The notes are held for 0.84 s of a one-second buffer, which leaves them time to die away
    // before the end.
    b.note(brass, 0.0, 0.84, 63.0f, 0.3f);  // E flat and G: a major third, the classic two-tone
    b.note(brass, 0.0, 0.84, 67.0f, 0.3f);
    b.note(brass, 0.0, 0.84, 51.0f, 0.12f);  // an octave below for the bus's weight
    // Saturation bends the three notes together and adds overtones. The low-pass comes after it to
    // take the harsh ones off again; the other way round they would stay.
    b.saturate(1.6f);
    b.lowpass(3000.0f);
    b.normalize(0.7f);
    return b.toClip("horn");
}

ClipPtr makeTrafficHorn() {
    Buffer b(0.55);
    Instrument beep;
    beep.harmonics = {{1, 1.0f}, {3, 0.35f}, {5, 0.2f}, {7, 0.1f}, {2, 0.15f}};
    beep.envelope = {0.01f, 0.05f, 0.9f, 0.05f};
    for (double at : {0.0, 0.22}) {
        // A short beep from 0 to 0.13 s, a gap, then a longer one from 0.22 to 0.44 s. Comparing
        // with == is exact because the value comes straight from the list.
        const double held = at == 0.0 ? 0.13 : 0.22;
        b.note(beep, at, held, 69.0f, 0.3f);
        b.note(beep, at, held, 73.0f, 0.3f);
    }
    b.saturate(2.0f);
    b.lowpass(3500.0f);
    b.normalize(0.65f);
    return b.toClip("traffic horn");
}

ClipPtr makeCheer() {
    Buffer b(1.4);
    const Instrument ins = bell();
    const float notes[] = {72.0f, 76.0f, 79.0f, 84.0f};  // C E G C: up the major chord
    // Notes start 0.07 s apart but last 0.22 s, so they overlap into a chord.
    for (int k = 0; k < 4; ++k) b.note(ins, 0.07 * k, 0.22, notes[k], 0.22f);
    // The next E and G above the run carry the same chord upwards, starting while its last note
    // still sounds.
    b.note(ins, 0.3, 0.5, 88.0f, 0.14f);
    b.note(ins, 0.3, 0.5, 91.0f, 0.12f);
    // A shimmer of high noise, like a handful of coins.
    for (int k = 0; k < 6; ++k)
        b.noise(0.22 + 0.09 * k, 0.12, 9000.0f + 700.0f * k, 6.0f, 0.05f, 30.0f, 0.002f, 0.0f, 40u + k);
    b.echo(0.11, 0.3, 0.25f);
    b.fadeOut(0.1);
    b.normalize(0.6f);
    return b.toClip("cheer");
}

// --- music
ClipPtr makeBackgroundMusic() {
    const Song& s = kBackgroundSong;
    Buffer b(s.clipSeconds(), 2, 44100, true);
    const std::vector<Chord> chords = {{60, 64, 67}, {59, 62, 67}, {57, 60, 64}, {57, 60, 65},
                                       {60, 64, 67}, {59, 62, 67}, {57, 60, 65}, {59, 62, 67}};
    // The pad's chords are turned so that their tones move little from bar to bar, and the lowest
    // is often not the root: 59, 62, 67 is a G chord on B. The bass therefore needs its own table,
    // one entry per bar.
    const float roots[] = {36, 43, 45, 41, 36, 43, 41, 43};
    padChords(b, s, chords, 0.05f);
    for (int bar = 0; bar < s.bars; ++bar) {
        const double o = bar * 4.0;
        // Bass: root, a push on the "and" of two, the fifth, the octave.
        const float r = roots[bar];
        playLine(b, s, bass(), {{0, 1, r}, {1.5, 0.5, r}, {2, 1, r + 7}, {3, 0.5, r + 12}, {3.5, 0.5, r + 7}}, 0.22f,
                 0.0f, o);
        // Off-beat piano stabs.
        for (double k : {0.5, 1.5, 2.5, 3.5})
            for (float n : chords[bar]) b.note(electricPiano(), s.beat(o + k), s.beats(0.2), n + 12, 0.035f, 0.3f);
        // Drums.
        b.kick(s.beat(o), 0.5f);
        b.kick(s.beat(o + 2), 0.5f);
        b.kick(s.beat(o + 2.5), 0.3f);
        b.snare(s.beat(o + 1), 0.22f);
        b.snare(s.beat(o + 3), 0.22f);
        // Off-beat hats are a little louder than those on the beat, and the flag is set on the
        // last eighth of every second bar.
        for (int e = 0; e < 8; ++e) b.hat(s.beat(o + e * 0.5), e % 2 ? 0.06f : 0.04f, bar % 2 == 1 && e == 7, 0.4f);
    }
    // Beats count from the start of the song. The last note ends on beat 32, the end of the eighth
    // bar.
    const std::vector<Note> tune = {
        {0, 1, 76}, {1, .5, 79}, {1.5, .5, 81}, {2, 1.5, 79}, {3.5, .5, 76},
        {4, 1, 74}, {5, .5, 79}, {5.5, .5, 74}, {6, 2, 71},
        {8, 1, 72}, {9, .5, 76}, {9.5, .5, 79}, {10, 1.5, 81}, {11.5, .5, 79},
        {12, 1, 77}, {13, 1, 76}, {14, 2, 72},
        {16, .5, 79}, {16.5, .5, 81}, {17, 1, 84}, {18, 1, 81}, {19, 1, 79},
        {20, 1.5, 79}, {21.5, .5, 76}, {22, 1, 74}, {23, 1, 71},
        {24, 1, 72}, {25, .5, 74}, {25.5, .5, 76}, {26, 1.5, 77}, {27.5, .5, 76},
        {28, 1, 74}, {29, 1, 71}, {30, 2, 74},
    };
    playLine(b, s, softLead(), tune, 0.11f, -0.15f);
    // The delay is three quarters of a beat, about 0.4 s, so the repeats fall between the beats.
    // Taken from the song, it follows a change of tempo.
    b.echo(s.beats(0.75), 0.25f, 0.16f);
    b.normalize(0.6f);
    return b.toClip("background music");
}

ClipPtr makeMenuMusic() {
    const Song& s = kMenuSong;
    Buffer b(s.clipSeconds(), 2, 44100, true);
    // Four-tone chords with the root first, which the bass below relies on. The roots step down
    // from F to G, and the closing C seventh leads back to the opening F.
    const std::vector<Chord> chords = {{53, 57, 60, 64}, {52, 55, 59, 62}, {50, 53, 57, 60}, {48, 52, 55, 59},
                                       {46, 50, 53, 57}, {45, 48, 52, 55}, {43, 46, 50, 53}, {48, 52, 55, 58}};
    padChords(b, s, chords, 0.045f);
    for (int bar = 0; bar < s.bars; ++bar) {
        const double o = bar * 4.0;
        const Chord& c = chords[bar];
        // Piano arpeggio up and down the chord in eighths.
        const int order[] = {0, 1, 2, 3, 2, 1, 2, 3};
        for (int e = 0; e < 8; ++e)
            b.note(electricPiano(), s.beat(o + e * 0.5), s.beats(0.45), c[order[e]] + 12, 0.05f,
                   e % 2 ? 0.35f : -0.35f);
        // The root for 2.5 beats, then the fifth for 1.5, filling the bar. The second kick falls
        // on the same 2.5.
        playLine(b, s, bass(), {{0, 2.5, c[0] - 12}, {2.5, 1.5, c[0] - 12 + 7}}, 0.18f, 0.0f, o);
        b.kick(s.beat(o), 0.35f);
        b.kick(s.beat(o + 2.5), 0.22f);
        b.snare(s.beat(o + 3), 0.08f);
        for (int e = 0; e < 8; ++e) b.hat(s.beat(o + e * 0.5), 0.03f, false, -0.3f);
    }
    const std::vector<Note> tune = {{0, 2, 76}, {2, 2, 72}, {4, 1.5, 74}, {5.5, 2.5, 71}, {8, 2, 72},
                                    {10, 2, 69}, {12, 3, 67}, {16, 2, 74}, {18, 2, 72}, {20, 2, 69},
                                    {22, 2, 72}, {24, 1.5, 70}, {25.5, 2.5, 69}, {28, 4, 67}};
    playLine(b, s, bell(), tune, 0.12f, 0.2f);
    b.echo(s.beats(1.0), 0.3f, 0.2f);
    b.normalize(0.55f);
    return b.toClip("menu music");
}

ClipPtr makePopTrack() {
    const Song& s = kPopSong;
    Buffer b(s.clipSeconds(), 2);
    const std::vector<Chord> verse = {{55, 59, 62}, {50, 54, 57}, {52, 55, 59}, {48, 52, 55}};  // G D Em C
    const std::vector<Chord> chorus = {{48, 52, 55}, {50, 54, 57}, {55, 59, 62}, {52, 55, 59}};  // C D G Em
    // Two verses and two choruses of four bars make the 16 bars of kPopSong. The loop below looks
    // a chord up by bar, so the counts must agree.
    std::vector<Chord> chords;
    for (int k = 0; k < 2; ++k) chords.insert(chords.end(), verse.begin(), verse.end());
    for (int k = 0; k < 2; ++k) chords.insert(chords.end(), chorus.begin(), chorus.end());
    padChords(b, s, chords, 0.035f);
    for (int bar = 0; bar < s.bars; ++bar) {
        const double o = bar * 4.0;
        const Chord& c = chords[static_cast<size_t>(bar)];
        // Triads here, so the places stop at 2.
        const int arp[] = {0, 1, 2, 1, 0, 2, 1, 2};
        for (int e = 0; e < 8; ++e)
            b.note(pluck(), s.beat(o + e * 0.5), s.beats(0.4), c[arp[e]] + 12, 0.07f, e % 2 ? 0.5f : -0.5f);
        for (int e = 0; e < 8; ++e)  // pumping octave bass in eighths
            b.note(bass(), s.beat(o + e * 0.5), s.beats(0.4), c[0] - 12 + (e % 2 ? 12 : 0), 0.16f);
        for (int q = 0; q < 4; ++q) b.kick(s.beat(o + q), 0.5f);
        b.snare(s.beat(o + 1), 0.3f);
        b.snare(s.beat(o + 3), 0.3f);
        // Hats fall halfway between the kicks, which sound on all four beats.
        for (int q = 0; q < 4; ++q) b.hat(s.beat(o + q + 0.5), 0.07f, true, 0.3f);
    }
    // The chorus tune (bars 8 to 15), sung by a bright square lead.
    const std::vector<Note> hook = {{0, 1, 79}, {1, .5, 79}, {1.5, .5, 81}, {2, 1, 83}, {3, 1, 79},
                                    {4, 1, 81}, {5, .5, 78}, {5.5, .5, 79}, {6, 2, 81},
                                    {8, 1, 83}, {9, .5, 86}, {9.5, .5, 83}, {10, 1, 81}, {11, 1, 79},
                                    {12, 1.5, 79}, {13.5, .5, 78}, {14, 2, 76}};
    // The hook is 16 beats long, one pass of the four chorus chords. Offsets 32 and 48 put it at
    // bars 8 and 12, counted from 0.
    playLine(b, s, squareLead(), hook, 0.08f, 0.1f, 32.0);
    playLine(b, s, squareLead(), hook, 0.08f, 0.1f, 48.0);
    // A verse counter-melody, lower and softer.
    const std::vector<Note> verseTune = {{0, 1.5, 71}, {1.5, .5, 74}, {2, 2, 74}, {4, 1.5, 69}, {5.5, .5, 74},
                                         {6, 2, 73}, {8, 1.5, 71}, {9.5, .5, 67}, {10, 2, 71}, {12, 4, 72}};
    playLine(b, s, softLead(), verseTune, 0.1f, -0.2f, 0.0);
    playLine(b, s, softLead(), verseTune, 0.1f, -0.2f, 16.0);
    b.echo(s.beats(0.5), 0.22f, 0.14f);
    // The tail is 1 s, so the fade starts half a second before the last bar ends.
    b.fadeOut(1.5);
    b.normalize(0.6f);
    return b.toClip("radio: sunny pop");
}

ClipPtr makeJazzTrack() {
    const Song& s = kJazzSong;
    Buffer b(s.clipSeconds(), 2);
    // D minor, G and C sevenths, then A seventh, which leads back to D minor. The second time
    // round the C is held for two bars.
    const std::vector<Chord> chords = {{50, 53, 57, 60}, {43, 47, 50, 53}, {48, 52, 55, 59}, {45, 49, 52, 55},
                                       {50, 53, 57, 60}, {43, 47, 50, 53}, {48, 52, 55, 59}, {48, 52, 55, 59}};
    // A walking bass: root, third, fifth, and a step towards the next chord.
    const float walk[8][4] = {{38, 41, 45, 42}, {43, 47, 50, 49}, {48, 52, 55, 46}, {45, 49, 52, 37},
                              {38, 41, 45, 42}, {43, 47, 50, 49}, {48, 47, 45, 43}, {36, 40, 43, 37}};
    for (int bar = 0; bar < s.bars; ++bar) {
        // Places in the bar are written straight and s.beat() swings them: 3.5 sounds at 3.667.
        // This works because a bar starts on a whole beat and leaves the fraction alone.
        const double o = bar * 4.0;
        // In the first six bars the fourth note is a semitone from the next bar's first, such as
        // 42 to 43 or 49 to 48. The seventh walks down the scale instead.
        for (int q = 0; q < 4; ++q) b.note(bass(), s.beat(o + q), s.beats(0.9), walk[bar][q], 0.24f);
        // Piano comping on two and the swung "and" of four.
        for (double at : {1.0, 3.5})
            for (float n : chords[static_cast<size_t>(bar)])
                b.note(electricPiano(), s.beat(o + at), s.beats(0.6), n + 12, 0.045f, -0.3f);
        // Ride pattern and brushes.
        for (double at : {0.0, 1.0, 1.5, 2.0, 3.0, 3.5}) b.hat(s.beat(o + at), 0.05f, true, 0.45f);
        b.kick(s.beat(o), 0.22f);
        for (double at : {1.0, 3.0}) b.noise(s.beat(o + at), 0.2, 2500.0f, 0.5f, 0.05f, 10.0f, 0.02f, -0.2f, 9u + bar);
    }
    const std::vector<Note> tune = {{0, .5, 77}, {0.5, .5, 76}, {1, 1, 74}, {2, 1.5, 72}, {3.5, .5, 69},
                                    {4, 1, 71}, {5, .5, 74}, {5.5, .5, 77}, {6, 2, 76},
                                    {8, 1.5, 76}, {9.5, .5, 79}, {10, 1, 83}, {11, 1, 81},
                                    {12, .5, 79}, {12.5, .5, 77}, {13, 1, 76}, {14, 2, 73},
                                    {16, .5, 77}, {16.5, .5, 76}, {17, 1, 74}, {18, 1.5, 72}, {19.5, .5, 74},
                                    {20, 1, 77}, {21, 1, 76}, {22, 2, 74},
                                    {24, 2, 76}, {26, 1, 79}, {27, 1, 76}, {28, 4, 72}};
    playLine(b, s, vibes(), tune, 0.13f, 0.25f);
    // A third of a beat is one triplet, the distance from a swung off-beat to the next beat, so
    // the echoes stay in the swing.
    b.echo(s.beats(1.0 / 3.0), 0.2f, 0.1f);
    b.fadeOut(1.5);
    b.normalize(0.55f);
    return b.toClip("radio: evening jazz");
}

ClipPtr makeSynthTrack() {
    const Song& s = kSynthSong;
    Buffer b(s.clipSeconds(), 2);
    const std::vector<Chord> loop = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}};  // Am F C G
    // Three rounds of four chords fill the song's 12 bars.
    std::vector<Chord> chords;
    for (int k = 0; k < 3; ++k) chords.insert(chords.end(), loop.begin(), loop.end());
    Instrument bigPad = pad();
    bigPad.detuneCents = 14.0f;
    // Pitch decides the place in the stereo field: 57 sits in the middle, 48 at -0.75 and 64 at
    // about 0.58.
    for (size_t bar = 0; bar < chords.size(); ++bar)
        for (float n : chords[bar]) b.note(bigPad, s.beat(bar * 4.0), s.beats(3.8), n, 0.04f, (n - 57) / 12.0f);
    Instrument pulse = bass();
    // Continues the bass's list from the sixth harmonic, at 0.083 down to 0.05, for a brighter
    // tone.
    for (int h = 6; h <= 10; ++h) pulse.harmonics.push_back({h, 0.5f / h});
    pulse.envelope = {0.003f, 0.12f, 0.3f, 0.05f};
    for (int bar = 0; bar < s.bars; ++bar) {
        const double o = bar * 4.0;
        const float root = chords[static_cast<size_t>(bar)][0] - 24;
        // The raised note is the third sixteenth of each beat: over A the beat runs 33, 33, 45,
        // 33.
        for (int sx = 0; sx < 16; ++sx)  // driving sixteenths, the octave on every fourth
            b.note(pulse, s.beat(o + sx * 0.25), s.beats(0.2), root + (sx % 4 == 2 ? 12 : 0), 0.13f);
        b.kick(s.beat(o), 0.5f);
        b.kick(s.beat(o + 2), 0.5f);
        b.snare(s.beat(o + 1), 0.3f, 0.1f);
        b.snare(s.beat(o + 3), 0.3f, -0.1f);
        for (int e = 0; e < 8; ++e) b.hat(s.beat(o + e * 0.5), 0.045f, false, 0.35f);
    }
    const std::vector<Note> tune = {{0, 1.5, 76}, {1.5, .5, 72}, {2, 2, 69},
                                    {4, 1.5, 77}, {5.5, .5, 76}, {6, 2, 72},
                                    {8, 1, 79}, {9, 1, 76}, {10, 2, 72},
                                    {12, 1.5, 74}, {13.5, .5, 76}, {14, 2, 71}};
    // The first four bars have no lead. The tune spans one round of the chords, so it fits both
    // later rounds.
    playLine(b, s, sawLead(), tune, 0.07f, 0.0f, 16.0);
    playLine(b, s, sawLead(), tune, 0.07f, 0.0f, 32.0);
    b.echo(s.beats(0.75), 0.4f, 0.25f);
    b.fadeOut(2.0);
    b.normalize(0.6f);
    return b.toClip("radio: night drive");
}

// --- vehicle loops: every component repeats a whole number of times per loop
ClipPtr makeEngineLoop() {
    constexpr double kSeconds = 1.0;
    // Frequency times kSeconds must be a whole number, here and for the 12 Hz pulse below, or the
    // loop would click where it joins.
    constexpr double kFundamental = 48.0;  // 48 cycles in the loop
    Buffer b(kSeconds, 1, 44100, true);
    const std::pair<int, float> harmonics[] = {{1, .5f}, {2, 1.f}, {3, .8f}, {4, .6f}, {5, .35f}, {6, .45f},
                                               {7, .2f}, {8, .25f}, {10, .12f}, {12, .1f}, {14, .05f}, {16, .04f}};
    for (size_t i = 0; i < b.frames(); ++i) {
        const double t = static_cast<double>(i) / b.sampleRate();
        double v = 0.0;
        // The h * 0.7 shifts the harmonics against each other so that they do not all start at
        // zero together. A fixed shift does not disturb the loop.
        for (auto [h, a] : harmonics) v += a * std::sin(kTwoPi * kFundamental * h * t + h * 0.7);
        // The firing chug: 12 pulses a second.
        v *= 0.75 + 0.25 * std::sin(kTwoPi * 12.0 * t);
        b.at(i, 0) = static_cast<float>(v);
    }
    // Levelled before the mix so that the rumble's 0.5 is set against a known loudness, not the
    // raw sum of the harmonics.
    b.normalize(0.6f);
    // Noise does not repeat by itself, so it is made 0.15 s longer than the loop to give the
    // crossfade spare sound for joining end to start.
    Buffer rumble(kSeconds + 0.15, 1);
    rumble.noise(0.0, kSeconds + 0.15, 280.0f, 0.7f, 0.6f, 0.0f, 0.0f, 0.0f, 77u);
    rumble.crossfadeLoop(0.15);
    engine::audio::synth::mix(b, rumble, 0.0, 0.5f);
    b.lowpass(2400.0f);
    b.normalize(0.7f);
    return b.toClip("engine");
}

ClipPtr makeSkidLoop() {
    Buffer b(1.0, 1, 44100, true);
    // Counted in cycles and added up sample by sample. With a pitch that moves, multiplying
    // frequency by time would give the wrong wave. The wobble cancels over its seven whole turns,
    // leaving 1100 cycles.
    double phase = 0.0;
    for (size_t i = 0; i < b.frames(); ++i) {
        const double t = static_cast<double>(i) / b.sampleRate();
        // 1100 Hz wobbling 7 times a second: the phase still makes whole cycles over the loop.
        phase += (1100.0 + 30.0 * std::sin(kTwoPi * 7.0 * t)) / b.sampleRate();
        // Swings between 0.6 and 1.0 five times in the loop, again a whole number.
        const double amp = 0.8 + 0.2 * std::sin(kTwoPi * 5.0 * t);
        // Overtones at two and three times the phase also finish whole cycles when the phase does.
        b.at(i, 0) = static_cast<float>(amp * (std::sin(kTwoPi * phase) + 0.3 * std::sin(2 * kTwoPi * phase) +
                                               0.12 * std::sin(3 * kTwoPi * phase)));
    }
    b.normalize(0.45f);
    Buffer hiss(1.15, 1);
    hiss.noise(0.0, 1.15, 2600.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 91u);
    hiss.crossfadeLoop(0.15);
    engine::audio::synth::mix(b, hiss, 0.0, 0.35f);
    b.normalize(0.6f);
    return b.toClip("tyre skid");
}

ClipPtr makeWindLoop() {
    Buffer b(2.3, 1);
    b.noise(0.0, 2.3, 450.0f, 0.5f, 1.0f, 0.0f, 0.0f, 0.0f, 5u);
    b.noise(0.0, 2.3, 1100.0f, 0.8f, 0.35f, 0.0f, 0.0f, 0.0f, 6u);
    // Has to come before the gust: the gust is measured on the finished loop, and a crossfade
    // after it would mix parts of different loudness.
    b.crossfadeLoop(0.3);
    // One full sine over b.frames() moves the level between 0.4 and 1.0 and returns to 0.7 at the
    // join.
    for (size_t i = 0; i < b.frames(); ++i)  // one slow gust per loop
        b.at(i, 0) *= static_cast<float>(0.7 + 0.3 * std::sin(kTwoPi * i / static_cast<double>(b.frames())));
    b.normalize(0.5f);
    return b.toClip("wind");
}

ClipPtr makeImpact() {
    Buffer b(0.4);
    // A falling thump from 110 to 38 Hz carries the weight, and the short noise after it gives the
    // moment of contact.
    b.sweep(0.0, 0.38, 110.0f, 38.0f, 0.8f, 10.0f);
    b.noise(0.0, 0.12, 600.0f, 0.6f, 0.5f, 25.0f, 0.001f, 0.0f, 17u);
    b.lowpass(1500.0f);
    b.normalize(0.8f);
    return b.toClip("impact");
}

DeferredClipPtr song(const char* name, const Song& s, Maker make) {
    // The maker is stored, not run. The length given here must be that of the buffer it makes, so
    // both take it from the same Song.
    return std::make_shared<engine::audio::DeferredClip>(name, s.clipSeconds(), make);
}
}  // namespace

// The first call for a clip makes it on the calling thread and returns when it is done; later
// calls return the same clip.
ClipPtr buttonClickClip() { return once(makeClick); }
ClipPtr hornClip() { return once(makeHorn); }
ClipPtr indicatorTickClip() { return once(makeTick); }
ClipPtr cheerClip() { return once(makeCheer); }
ClipPtr trafficHornClip() { return once(makeTrafficHorn); }
ClipPtr engineLoopClip() { return once(makeEngineLoop); }
ClipPtr tyreSkidLoopClip() { return once(makeSkidLoop); }
ClipPtr windLoopClip() { return once(makeWindLoop); }
ClipPtr impactClip() { return once(makeImpact); }

DeferredClipPtr backgroundMusicClip() {
    // One deferred clip for all callers, so the song need not be made again for each of them.
    static const DeferredClipPtr clip = song("background music", kBackgroundSong, makeBackgroundMusic);
    return clip;
}

DeferredClipPtr menuMusicClip() {
    static const DeferredClipPtr clip = song("menu music", kMenuSong, makeMenuMusic);
    return clip;
}

const std::vector<DeferredClipPtr>& radioTrackClips() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // good. Listing the tracks makes none of their sound.
    static const std::vector<DeferredClipPtr> tracks = {song("radio: sunny pop", kPopSong, makePopTrack),
                                                        song("radio: evening jazz", kJazzSong, makeJazzTrack),
                                                        song("radio: night drive", kSynthSong, makeSynthTrack)};
    return tracks;
}

}  // namespace game::content
