/*
 * Checks when audio sources start, loop and end, with a recording device in place of a sound card.
 * The fixture's scene holds a listener and one speaker with a silent half-second clip; running the
 * runtime advances playback and submits the current voices to the device. Tests then compare the
 * source's own state with the voices of the latest frame.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/Runtime.h"

namespace {

// Records what the audio system hands the device each frame.
struct RecordingDevice : engine::AudioDevice {
  // Overwritten at each submit, so it shows the latest frame alone; an empty list means nothing
  // was sounding then.
  std::vector<engine::Voice> last;
  engine::ListenerPose listener;
  void Submit(const engine::ListenerPose& pose, const std::vector<engine::Voice>& voices) override {
    listener = pose;
    last = voices;
  }
};

// Only the length matters, so the samples are silence: the count is seconds times the clip's
// sample rate, cut to a whole number.
std::shared_ptr<engine::AudioClip> Clip(double seconds) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->samples.assign(static_cast<std::size_t>(seconds * clip->sampleRate), 0.0f);
  return clip;
}

class AudioPlaybackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto made = std::make_unique<RecordingDevice>();
    // The plain pointer is taken before ownership moves to the runtime, and is good for as long as
    // the runtime keeps the device.
    device = made.get();
    runtime.SetService<engine::AudioDevice>(std::move(made));
    runtime.Scenes().Register("Sound", [this](engine::Scene& scene) {
      auto& ears = scene.CreateObject("MainCamera");
      ears.SetPosition({0, 1.6f, 0});
      ears.AddComponent<engine::AudioListener>();
      auto& speaker = scene.CreateObject("speaker");
      speaker.SetPosition({3, 0, 4});
      source = &speaker.AddComponent<engine::AudioSource>();
      source->clip = Clip(0.5);
      source->spatialBlend = 1;
    });
    runtime.LoadSceneNow("Sound");
  }
  engine::Runtime runtime;
  RecordingDevice* device = nullptr;
  engine::AudioSource* source = nullptr;
};

TEST_F(AudioPlaybackTest, AClipEndsWhenItWouldHaveWithNoSoundCard) {
  source->Play();
  // 0.4 seconds is still inside the half-second clip; the further 0.15 makes 0.55 and passes its
  // end.
  runtime.RunFor(0.4f);
  EXPECT_TRUE(source->IsPlaying());
  ASSERT_EQ(device->last.size(), 1u);
  EXPECT_TRUE(device->last[0].spatial);
  EXPECT_EQ(device->last[0].position, engine::Vec3(3, 0, 4));
  EXPECT_EQ(device->listener.position, engine::Vec3(0, 1.6f, 0));
  runtime.RunFor(0.15f);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(device->last.empty());
}

TEST_F(AudioPlaybackTest, LoopsKeepPlayingAndOneShotsPlayOverTheClip) {
  source->loop = true;
  source->Play();
  const auto id = source->PlayId();
  source->PlayOneShot(Clip(0.2), 0.5f);
  runtime.RunFor(0.1f);
  // The looping clip and the one-shot are separate voices of one source.
  EXPECT_EQ(device->last.size(), 2u);
  // 1.3 seconds in all: the loop has wrapped twice, and the play id must not change when it does.
  runtime.RunFor(1.2f);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(source->PlayId(), id) << "a loop is one playback";
  EXPECT_EQ(device->last.size(), 1u) << "the one-shot is over";
  // A loop has no end of its own; deactivating its object stops it.
  source->Object().SetActive(false);
  EXPECT_FALSE(source->IsPlaying());
}

// A source made switched off on an active object, as a scene makes one for later.
TEST_F(AudioPlaybackTest, PlayOnAwakePlaysEachTimeTheSourceIsSwitchedOnAndNotWhileItIsOff) {
  engine::Scene& scene = *runtime.ActiveScene();
  auto& speaker = scene.CreateObject("later");
  auto& later = speaker.AddComponent<engine::AudioSource>();
  later.clip = Clip(2);
  later.loop = true;
  later.playOnAwake = true;
  // Switched off before the first frame runs, so playOnAwake has had no frame in which to start
  // it.
  later.SetEnabled(false);
  runtime.RunFor(0.1f);
  EXPECT_FALSE(later.IsPlaying()) << "switched off";
  struct Step {
    const char* what;
    std::function<void()> on;
    std::function<void()> off;
  };
  // Two ways to silence a source, through the component or through its object; either must start
  // it again when undone.
  const Step steps[] = {
      {"the source enabled", [&] { later.SetEnabled(true); }, [&] { later.SetEnabled(false); }},
      {"its object activated", [&] { speaker.SetActive(true); }, [&] { speaker.SetActive(false); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // Both rounds begin with the component enabled, so in the second the object's activation alone
    // decides.
    later.SetEnabled(true);
    step.off();
    runtime.RunFor(0.1f);
    EXPECT_FALSE(later.IsPlaying());
    step.on();
    runtime.RunFor(0.5f);
    EXPECT_TRUE(later.IsPlaying());
    // In the second round the source had already played for about 0.5 seconds, so resuming would
    // give about 1.0 here. The clip lasts 2 seconds, so a wrap cannot hide that.
    EXPECT_NEAR(later.PlaybackTime(), 0.5, 0.05) << "from its start";
  }
}

}  // namespace
