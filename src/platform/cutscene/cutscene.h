// Cutscene: plays a camera timeline on a target scene object (the camera's) in scaled time, and
// tells its listeners once when the run is over, whether it played out or was ended early.
#pragma once

#include <cstdint>

#include "cutscene/camera_timeline.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/handle.h"
#include "engine/scene_object.h"

namespace engine::cutscene {

class Cutscene : public Component {
public:
    void setTimeline(CameraTimeline timeline) { timeline_ = std::move(timeline); }
    // The object that is moved; its world placement follows the timeline.
    void setTarget(SceneObject* target) { target_ = Handle<SceneObject>(target); }
    // Raised once at the end of each run, after the target has reached the last key, whether it
    // played out or was ended early. A subscriber may start the cutscene again.
    Event<> finished;

    // Starts from the first key and places the target there at once; time counts from the next
    // frame. A run in progress starts over without finishing. The run ends in the first frame that
    // reaches the last key's time, so even an empty or one-key timeline finishes in a later frame,
    // never inside this call.
    void play();
    // Jumps to the last key and finishes the run; does nothing when no run is in progress.
    void end();
    bool isPlaying() const { return playing_; }
    // Seconds of scaled time since the run started.
    float elapsed() const { return elapsed_; }

protected:
    // After the per-frame updates, so the placement of this frame is the one that is drawn.
    void lateUpdate() override;

private:
    void apply(float at);
    void finish();

    CameraTimeline timeline_;
    Handle<SceneObject> target_;
    bool playing_ = false;
    float elapsed_ = 0.0f;
    std::int64_t startFrame_ = -1;
};

}  // namespace engine::cutscene
