// The window's frame pacing and the automatic render scale, driven with made-up frame times.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/render/auto_scale.h"
#include "engine/render/frame_pacer.h"

using engine::render::AutoScaleController;
using engine::render::FramePacer;

namespace {

// Runs `frames` frames, each taking work(i) seconds, through a pacer; returns when each began.
std::vector<double> pace(FramePacer& pacer, int frames, const std::function<double(int)>& work) {
    std::vector<double> begins;
    double now = 0.0;
    for (int i = 0; i < frames; ++i) {
        begins.push_back(now);
        now = pacer.nextFrameAt(now + work(i));
    }
    return begins;
}

TEST(FramePacer, HoldsTheRateWhateverEachFrameCostsBelowIt) {
    FramePacer pacer(60.0);
    // Cheap, uneven frames: each begins a sixtieth after the one before, but for the second,
    // which follows the first at once (the first picture shown waits for nothing).
    const auto begins = pace(pacer, 120, [](int i) { return i % 3 == 0 ? 0.012 : 0.002; });
    EXPECT_NEAR(begins[1], 0.012, 1e-9);
    for (size_t i = 2; i < begins.size(); ++i) EXPECT_NEAR(begins[i] - begins[i - 1], 1.0 / 60.0, 1e-9) << i;
}

TEST(FramePacer, ALateFrameIsFollowedAtOnceAndTheRateIsKeptOnAverage) {
    FramePacer pacer(60.0);
    const auto begins = pace(pacer, 61, [](int i) { return i == 10 ? 0.025 : 0.005; });
    EXPECT_NEAR(begins[11] - begins[10], 0.025, 1e-9);       // no wait after the late frame
    EXPECT_LT(begins[12] - begins[11], 1.0 / 60.0 - 0.001);  // the next is shortened to catch up
    EXPECT_NEAR(begins[60] - begins[1], 59.0 / 60.0, 1e-9);  // and the second is still 60 frames
}

TEST(FramePacer, AFarLateFrameDoesNotMakeABurstOfCatchingUp) {
    FramePacer pacer(60.0);
    const auto begins = pace(pacer, 20, [](int i) { return i == 5 ? 0.5 : 0.001; });
    for (size_t i = 7; i < begins.size(); ++i) EXPECT_NEAR(begins[i] - begins[i - 1], 1.0 / 60.0, 1e-9) << i;
}

TEST(FramePacer, NoCapBeginsEveryFrameAtOnceAndARateChangeTakesTheNextFrame) {
    FramePacer pacer(0.0);
    EXPECT_EQ(pacer.nextFrameAt(1.0), 1.0);
    pacer.setRate(30.0);
    const double first = pacer.nextFrameAt(2.0);
    EXPECT_NEAR(pacer.nextFrameAt(first + 0.001) - first, 1.0 / 30.0, 1e-9);
    pacer.setRate(60.0);
    const double at = first + 1.0 / 30.0;
    EXPECT_NEAR(pacer.nextFrameAt(at + 0.001) - at, 1.0 / 60.0, 1e-9);
}

TEST(FramePacer, TheIdleRateTakesOverOnlyAfterASecondWithoutInput) {
    struct Case {
        double cap, idle, sinceInput, rate;
    } cases[] = {
        {60, 30, 0.0, 60}, {60, 30, 0.99, 60}, {60, 30, 1.0, 30}, {60, 30, 50.0, 30},
        {60, 0, 50.0, 60},   // a scene without an idle rate
        {20, 30, 50.0, 20},  // never faster than the cap
        {0, 30, 5.0, 0},     // uncapped stays uncapped: it is for measuring
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::render::pacedRate(c.cap, c.idle, c.sinceInput), c.rate)
            << c.cap << " " << c.idle << " " << c.sinceInput;
}

// A machine whose frame costs `fixed` plus `pixels` times the share of pixels drawn, with a little
// noise: the scale the controller ends at, how often it changed, and the slowest frame of the last
// `tail` frames.
struct Outcome {
    float finalScale = 0.0f;
    int changes = 0;
    double worstTail = 0.0;
};
Outcome simulate(double fixed, double pixels, int frames, int tail = 600, float start = 1.0f) {
    AutoScaleController c(AutoScaleController::Tuning{}, start);
    Outcome r;
    float s = c.scale();
    for (int i = 0; i < frames; ++i) {
        const double noise = 1.0 + 0.04 * std::sin(i * 1.7) + (i % 97 == 0 ? 0.3 : 0.0);
        const double cost = (fixed + pixels * s * s) * noise;
        if (i >= frames - tail) r.worstTail = std::max(r.worstTail, cost);
        const float next = c.frame(cost);
        if (next != s) ++r.changes;
        s = next;
    }
    r.finalScale = s;
    return r;
}

TEST(AutoScale, SettlesWhereTheFrameFitsAndStaysThere) {
    struct Case {
        const char* machine;
        double fixed, pixels;  // seconds at scale 1
        float lowest, highest;
        int mostChanges;  // over two minutes at 60 frames a second
    } cases[] = {
        {"fast: stays sharp", 0.003, 0.006, 1.0f, 1.0f, 0},
        {"just fits: stays sharp", 0.005, 0.0095, 1.0f, 1.0f, 0},
        {"two cores, shadows on", 0.0074, 0.0137, 0.7f, 0.8f, 4},
        {"a little slow", 0.006, 0.012, 0.8f, 0.9f, 4},
        {"hopeless: the smallest scale", 0.020, 0.020, 0.5f, 0.5f, 3},
    };
    for (const Case& c : cases) {
        const Outcome r = simulate(c.fixed, c.pixels, 7200);
        EXPECT_GE(r.finalScale, c.lowest - 1e-4f) << c.machine;
        EXPECT_LE(r.finalScale, c.highest + 1e-4f) << c.machine;
        EXPECT_LE(r.changes, c.mostChanges) << c.machine;
        if (c.lowest > 0.5f) {
            EXPECT_LT(r.worstTail, 0.020) << c.machine;  // 60 held once settled
        }
    }
}

TEST(AutoScale, ClimbsBackWhenTheLoadGoesAndIgnoresALoneSlowFrame) {
    AutoScaleController c;
    for (int i = 0; i < 300; ++i) c.frame(i == 150 ? 0.060 : 0.008);  // one hitch
    EXPECT_EQ(c.scale(), 1.0f);
    for (int i = 0; i < 120; ++i) c.frame(0.010 + 0.020 * c.scale() * c.scale());  // the machine gets busy
    const float busy = c.scale();
    EXPECT_LE(busy, 0.75f);
    for (int i = 0; i < 60 * 30; ++i) c.frame(0.004 + 0.004 * c.scale() * c.scale());  // and quiet again
    EXPECT_EQ(c.scale(), 1.0f);
}

TEST(AutoScale, AStepUpThatIsTakenBackMakesTheNextWaitLonger) {
    // A machine that fits at 0.75 and not at 0.8, whatever the prediction says: each step up to
    // 0.8 is taken back, and the wait before the next try grows, so the scale seldom pumps.
    AutoScaleController c(AutoScaleController::Tuning{}, 0.75f);
    std::vector<int> takenBack;
    float s = c.scale();
    for (int i = 0; i < 60 * 180; ++i) {
        const float next = c.frame(s > 0.76f ? 0.0175 : 0.0118);
        if (next < s) takenBack.push_back(i);
        s = next;
    }
    ASSERT_GE(takenBack.size(), 3u);
    EXPECT_LE(takenBack.size(), 8u);  // in three minutes
    for (size_t i = 2; i < takenBack.size(); ++i)
        EXPECT_GE(takenBack[i] - takenBack[i - 1], takenBack[i - 1] - takenBack[i - 2]) << i;
    EXPECT_GT(takenBack.back() - takenBack[takenBack.size() - 2], 2 * (takenBack[1] - takenBack[0]));
}

TEST(AutoScale, AStepDownThatBuysNothingIsTakenBackAndNotTriedAgainAtOnce) {
    // Frames that cost more below full scale (the stretch of the picture costs what it saves).
    AutoScaleController c;
    std::vector<float> seen;
    float s = c.scale();
    for (int i = 0; i < 60 * 120; ++i) {
        s = c.frame(s < 0.999f ? 0.022 : 0.021);
        if (seen.empty() || seen.back() != s) seen.push_back(s);
    }
    EXPECT_EQ(c.scale(), 1.0f);
    // Each try is one step down and back, and each waits twice as long as the one before: five
    // in two minutes, not one a second.
    EXPECT_LE(seen.size(), 1u + 2u * 5u);
}

TEST(AutoScale, TheFirstFramesAfterAStartDoNotTakeTheScaleDown) {
    // Uploads make the first frames slow; after them the frame fits at full scale, or just over
    // the mark for climbing at any scale. Judging the uploads would drop to the smallest scale,
    // the drop would seem to have paid, and the scale would stay there.
    for (const double steady : {0.012, 0.014}) {
        AutoScaleController c;
        for (int i = 0; i < 60 * 20; ++i) c.frame(i < 30 ? 0.040 : steady);
        EXPECT_EQ(c.scale(), 1.0f) << steady;
    }
    // The same after a new request: it starts over, uploads and all.
    AutoScaleController c;
    for (int i = 0; i < 600; ++i) c.frame(0.012);
    c.reset(1.0f);
    for (int i = 0; i < 600; ++i) c.frame(i < 30 ? 0.040 : 0.014);
    EXPECT_EQ(c.scale(), 1.0f);
}

}  // namespace
