// AutoScaleController: picks the render scale that holds a frame rate, from the frames' own cost.
//
// It looks at the cost of frames (the time a frame takes without the pacer's wait) in windows of
// a few dozen frames and judges each window by its slow frames (the 90th percentile), so one late
// frame changes nothing. It steps down at once when a window runs over the budget, by as much as
// the pixels' share of the cost says is needed, and steps up by one small step only after the
// frames have stayed well under the budget for a while and the next step is predicted to fit.
// A step up that had to be taken back soon after makes the next one wait longer, so the scale
// does not pump between two values. A step down that did not make frames cheaper (a machine
// whose frames do not go with the pixels, or a stretch of the picture that costs what it saves)
// is taken back too, and no step down is tried for a while: a blurred picture that is no faster
// is the worst of both.
#pragma once

#include <vector>

namespace engine::render {

class AutoScaleController {
public:
    struct Tuning {
        double budget = 1.0 / 60.0;   // seconds a frame may take
        float smallest = 0.5f;
        float largest = 1.0f;
        float step = 0.05f;           // scales are whole steps, so the picture's size changes seldom
        int window = 30;              // frames judged together
        double over = 0.95;           // of the budget: a window above it steps down
        double aim = 0.90;            // of the budget: what a step down aims for
        double under = 0.80;          // of the budget: windows below it may step up...
        int calmWindows = 3;          // ...after this many in a row (doubled after a step taken back)
        int longestCalm = 32;
        double pixelShare = 0.65;     // of a frame's cost, the part that goes with the pixels drawn
    };

    AutoScaleController() : AutoScaleController(Tuning{}) {}
    explicit AutoScaleController(const Tuning& tuning, float start = 1.0f);

    // One frame's cost in seconds; returns the scale for the frames that follow.
    float frame(double seconds);
    float scale() const { return scale_; }
    // Starts over from `start` (a new request, a change of the budget).
    void reset(float start);
    void setBudget(double seconds);

private:
    float snapped(float s) const;
    void judge();

    Tuning t_;
    float scale_ = 1.0f;
    std::vector<double> frames_;
    int calm_ = 0;           // windows in a row under the budget
    int calmNeeded_ = 0;
    int sinceRaise_ = -1;    // windows since the last step up; -1: none to take back
    float cameFrom_ = 0.0f;  // the scale before a step down not yet judged; 0: none
    double costBefore_ = 0.0;
    double expected_ = 0.0;  // the cost the step down was predicted to give
    int noDown_ = 0;         // windows left before a step down may be tried again
    int noDownNext_ = 0;
    bool settling_ = false;  // the first window after a change is not judged
};

}  // namespace engine::render
