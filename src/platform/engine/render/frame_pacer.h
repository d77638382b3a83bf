// FramePacer: when the next frame of a window may begin, to hold a frame rate without vsync's
// help (a driver that ignores it, a virtual display). Due times follow one another a period apart,
// so a frame that ends early waits and one that ends late is followed at once; a loop that fell
// more than a frame behind starts afresh rather than rushing to catch up.
#pragma once

namespace engine::render {

class FramePacer {
public:
    explicit FramePacer(double framesPerSecond = 60.0) { setRate(framesPerSecond); }
    // 0: no cap, every frame begins at once.
    void setRate(double framesPerSecond);
    double rate() const { return period_ > 0.0 ? 1.0 / period_ : 0.0; }
    // A frame has been shown at `now` (seconds on a steady clock): when the next one begins, never
    // before `now`.
    double nextFrameAt(double now);

private:
    double period_ = 0.0;
    double due_ = -1.0;  // when the frame just shown was due; -1: none yet
};

// The rate a window draws at: its cap, or a scene's slower idle rate once the player has done
// nothing for a while (a menu whose picture only drifts need not be drawn 60 times a second).
// Any input brings the full rate back at once. An uncapped window (cap 0) is never slowed: it is
// for measuring how fast frames can be drawn. An idle rate of 0 means none.
double pacedRate(double cap, double idleRate, double secondsSinceInput);
inline constexpr double kSecondsBeforeIdle = 1.0;

}  // namespace engine::render
