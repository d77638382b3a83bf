// The synthesised clips: heard (not silent), never clipped, no click where they start and end,
// and loops without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/sounds.h"

using engine::audio::ClipPtr;

namespace {
// Runs over the samples of all channels together; an empty clip gives 0, which the check for being
// heard rejects.
float peak(const engine::audio::AudioClip& c) {
    float p = 0.0f;
    for (float s : c.samples) p = std::max(p, std::abs(s));
    return p;
}
// The largest jump between neighbouring samples of one channel.
float largestStep(const engine::audio::AudioClip& c) {
    float m = 0.0f;
    // Starts at frame 1 because each frame is compared with the one before it, and does so per
    // channel, since left and right may differ without any click.
    for (size_t i = 1; i < c.frames(); ++i)
        for (int ch = 0; ch < c.channels; ++ch) m = std::max(m, std::abs(c.sample(i, ch) - c.sample(i - 1, ch)));
    return m;
}
}  // namespace

TEST(Sounds, EveryClipIsHeardUnclippedAndStartsAndEndsWithoutAClick) {
    struct Case {
        const char* what;
        ClipPtr clip;
        double minSeconds, maxSeconds;
        bool loops;
    };
    // The music clips are deferred, so get() is called on them while this table is being filled;
    // the others come as a ClipPtr at once.
    const Case cases[] = {
        {"click", game::content::buttonClickClip(), 0.03, 0.15, false},
        {"tick", game::content::indicatorTickClip(), 0.02, 0.1, false},
        {"horn", game::content::hornClip(), 0.5, 2.0, false},
        {"traffic horn", game::content::trafficHornClip(), 0.2, 1.0, false},
        {"cheer", game::content::cheerClip(), 0.5, 2.0, false},
        {"impact", game::content::impactClip(), 0.1, 1.0, false},
        {"engine", game::content::engineLoopClip(), 0.5, 3.0, true},
        {"skid", game::content::tyreSkidLoopClip(), 0.5, 3.0, true},
        {"wind", game::content::windLoopClip(), 0.5, 4.0, true},
        {"background music", game::content::backgroundMusicClip()->get(), 10.0, 60.0, true},
        {"menu music", game::content::menuMusicClip()->get(), 10.0, 60.0, true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.clip) << c.what;
        const auto& a = *c.clip;
        EXPECT_GE(a.length(), c.minSeconds) << c.what;
        EXPECT_LE(a.length(), c.maxSeconds) << c.what;
        EXPECT_GT(peak(a), 0.3f) << c.what;
        EXPECT_LE(peak(a), 0.95f) << c.what << ": leaves headroom for the mix";
        const size_t last = a.frames() - 1;
        for (int ch = 0; ch < a.channels; ++ch) {
            // A loop plays its first frame right after its last, so that jump may be as large as
            // the clip's largest inner step but no larger; a loop need not start near zero.
            if (c.loops) {
                // Around the loop point the wave moves no more than it does anywhere else.
                EXPECT_LE(std::abs(a.sample(0, ch) - a.sample(last, ch)), largestStep(a) + 1e-6f) << c.what;
            } else {
                // A clip played once begins and ends against silence, so both ends have to be
                // close to zero themselves.
                EXPECT_LT(std::abs(a.sample(0, ch)), 0.05f) << c.what << " starts with a click";
                EXPECT_LT(std::abs(a.sample(last, ch)), 0.05f) << c.what << " ends with a click";
            }
        }
    }
    // Asked again, the same clip comes back: made once.
    EXPECT_EQ(game::content::hornClip(), game::content::hornClip());
}

TEST(Sounds, ThreeRadioSongsOfTheirOwn) {
    const auto& tracks = game::content::radioTrackClips();
    ASSERT_EQ(tracks.size(), 3u);
    for (const auto& t : tracks) t->request();  // side by side, as a radio switched on makes them
    for (size_t i = 0; i < tracks.size(); ++i) {
        const ClipPtr made = tracks[i]->get();
        EXPECT_EQ(made->channels, 2);
        EXPECT_GT(made->length(), 15.0);
        EXPECT_LT(std::abs(made->samples.back()), 0.01f) << "fades out";
        // Compares each song with the earlier ones, so the pairs (1, 0), (2, 0) and (2, 1) are
        // each checked once. Different frame counts show that more than the name differs.
        for (size_t j = 0; j < i; ++j) {
            EXPECT_NE(tracks[i]->name(), tracks[j]->name());
            EXPECT_NE(made->frames(), tracks[j]->get()->frames());
        }
    }
}

TEST(Sounds, EverySongIsAsLongAsItSaysBeforeItIsMade) {
    std::vector<engine::audio::DeferredClipPtr> songs = {game::content::menuMusicClip(),
                                                         game::content::backgroundMusicClip()};
    for (const auto& t : game::content::radioTrackClips()) songs.push_back(t);
    for (const auto& song : songs) {
        // get() gives the finished clip, whose real name and length are the measure for what the
        // deferred song reports.
        const ClipPtr made = song->get();
        EXPECT_EQ(made->name, song->name());
        // Allows one sample frame of difference, enough for rounding a length to whole frames; at
        // 48,000 samples a second that is about 0.00002 s.
        EXPECT_NEAR(made->length(), song->length(), 1.0 / made->sampleRate) << song->name();
    }
}
