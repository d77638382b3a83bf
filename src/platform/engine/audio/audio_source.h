// AudioSource: a component that plays sounds: its own clip (with volume, pitch and loop, started
// and stopped) and one-shots beside it. Switched off (or on a hidden object) it is silent: it
// stops what it plays and starts nothing, and if it plays on start it starts its clip when it is
// switched on again.
#pragma once

#include "engine/audio/audio_output.h"
#include "engine/component.h"

namespace engine::audio {

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    SourceId id() const { return id_; }

    const ClipPtr& clip() const { return clip_; }
    const DeferredClipPtr& deferredClip() const { return deferred_; }
    // Another clip stops the one playing; the new one waits for play(). A deferred clip (a
    // song) is made when it is first played where it is heard.
    void setClip(ClipPtr clip);
    void setClip(DeferredClipPtr clip);
    float volume() const { return params_.volume; }
    void setVolume(float v);  // clamped to 0..1
    float pitch() const { return params_.pitch; }
    void setPitch(float p);   // clamped to 0.05..4
    bool loop() const { return params_.loop; }
    void setLoop(bool on);
    // Effects or music: the group whose volume setting this source follows (effects by default).
    void setGroup(AudioGroup group);
    // Start the clip whenever the source is switched on.
    bool playOnAwake = false;

    void play();
    void stop();
    bool isPlaying() const;
    double time() const;  // seconds into the clip
    // Plays `clip` once at this source's volume times `volumeScale`; the source's own clip and
    // voice are left as they are.
    void playOneShot(ClipPtr clip, float volumeScale = 1.0f);
    int oneShotsPlaying() const;

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    AudioOutput* output() const;
    SourceId id_;
    ClipPtr clip_;
    DeferredClipPtr deferred_;
    VoiceParams params_;
};

}  // namespace engine::audio
