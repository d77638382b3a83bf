// Vehicle sounds, headless: the engine note rises with rpm, wind with speed, skids with slip, and
// switching the component off silences it.
#include "vehicle/vehicle_audio.h"

#include "vehicle_fixture.h"

using vehicle_test::Drive;

namespace {

// Drives a bus on the test ground and reads the sound levels that the audio component works out
// from its motion. Two tests give it no clips and look only at levels() and the impact count. The
// third adds a headless output and four clips, and checks that the same levels reach the engine's
// audio source.
TEST(VehicleAudio, FollowsTheEngineAndTheSpeedAndFallsSilentWhenSwitchedOff) {
    Drive d;
    auto& audio = d.bus->addComponent<engine::vehicle::VehicleAudio>();
    d.settle();
    // A copy taken at rest, so it stays fixed while the bus speeds up.
    const auto idle = audio.levels();
    EXPECT_TRUE(audio.playing());
    EXPECT_GT(idle.engineVolume, 0.0f);
    EXPECT_FLOAT_EQ(idle.windVolume, 0.0f);
    d.steps(400, 0, 1);
    const auto fast = audio.levels();
    EXPECT_GT(fast.enginePitch, idle.enginePitch);
    EXPECT_GT(fast.engineVolume, idle.engineVolume);
    EXPECT_GT(fast.windVolume, 0.0f);
    // A hard stop at speed squeals with the handbrake locking the rear wheels.
    float loudestSkid = 0.0f;
    // The peak is kept because the skid level changes from step to step and may be gone once the
    // bus has stopped.
    for (int i = 0; i < 60; ++i) {
        d.steps(1, 1, 0, 1, 1);
        loudestSkid = std::max(loudestSkid, audio.levels().skidVolume);
    }
    EXPECT_GT(loudestSkid, 0.0f);
    audio.setEnabled(false);
    EXPECT_FALSE(audio.playing());
    EXPECT_FLOAT_EQ(audio.levels().engineVolume, 0.0f);
    // The throttle stays down while the component is off, so a level that crept back would show.
    d.steps(10, 0, 1);
    EXPECT_FLOAT_EQ(audio.levels().engineVolume, 0.0f);
}

TEST(VehicleAudio, HittingAWallCountsAnImpact) {
    Drive d;
    auto& wall = d.engine.createObject("Wall");
    // The box is centred on its object: 4 high at y 2 it stands on the ground, and its near face
    // is at z 29.5.
    wall.setPosition({0, 2, 30});
    wall.addComponent<engine::BoxCollider>(glm::vec3(20, 4, 1));
    auto& audio = d.bus->addComponent<engine::vehicle::VehicleAudio>();
    d.settle();
    d.steps(300, 0, 1);
    // The bus keeps pushing at the wall under full throttle, so further hits may count too.
    EXPECT_GE(audio.impactCount(), 1);
    EXPECT_GT(audio.levels().impactVolume, 0.0f);
}

}  // namespace

#include "engine/audio/audio_source.h"
#include "engine/audio/headless_audio.h"

namespace {

TEST(VehicleAudio, PlaysItsClipsThroughAudioSourcesAndStopsThemWhenSwitchedOff) {
    Drive d;
    auto& out = static_cast<engine::audio::HeadlessAudio&>(
        d.engine.adoptSystem(std::make_unique<engine::audio::HeadlessAudio>()));
    auto clip = [](const char* name) {
        auto c = std::make_shared<engine::audio::AudioClip>();
        c->name = name;
        // A constant buffer is enough, as the test checks play state, pitch and volume and not the
        // sound.
        c->samples.assign(4410, 0.1f);
        return engine::audio::ClipPtr(c);
    };
    auto& audio = d.bus->addComponent<engine::vehicle::VehicleAudio>(
        engine::vehicle::VehicleAudio::Clips{clip("engine"), clip("skid"), clip("wind"), clip("bang")});
    d.steps(200, 0, 1);
    ASSERT_NE(audio.engineSource(), nullptr);
    EXPECT_TRUE(audio.engineSource()->isPlaying());
    EXPECT_FLOAT_EQ(audio.engineSource()->pitch(), audio.levels().enginePitch);
    EXPECT_FLOAT_EQ(audio.engineSource()->volume(), audio.levels().engineVolume);
    audio.setEnabled(false);
    EXPECT_FALSE(audio.engineSource()->isPlaying());
    audio.setEnabled(true);
    // Playback is checked after two more steps, not straight after the switch.
    d.steps(2, 0, 1);
    EXPECT_TRUE(audio.engineSource()->isPlaying());
    (void)out;
}

}  // namespace
