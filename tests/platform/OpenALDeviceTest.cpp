/*
 * Checks the OpenAL playback device by handing it lists of voices and asking OpenAL itself what
 * became of them. The fixture opens a fresh device for each test and drops it afterwards. A test
 * calls Submit once per pretended frame, finds a voice's source by its id and reads the state,
 * offset or position from it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Math.h"
#include "platform/OpenALDevice.h"

namespace {

using engine::Voice;

engine::AudioClipRef Tone(double seconds, int channels = 1) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->channels = channels;
  // The frame count is cut to a whole number before it is multiplied by the channels, so a stereo
  // clip never ends in half a frame.
  clip->samples.assign(static_cast<std::size_t>(seconds * clip->sampleRate) * static_cast<std::size_t>(channels),
                       engine::ToSnorm16(0.25f));
  return clip;
}

ALint State(ALuint source) {
  ALint state = 0;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state;
}

// OpenAL Soft's null output mixes like a sound card without one, so the tests run anywhere.
class OpenALDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    std::string error;
    device_ = platform::OpenALDevice::Open(error);
    if (!device_) GTEST_SKIP() << "OpenAL Soft's null output is not available: " << error;
  }
  void TearDown() override { device_.reset(); }

  std::unique_ptr<platform::OpenALDevice> device_;
  engine::ListenerPose listener_;
};

TEST_F(OpenALDeviceTest, PlaysAVoicePerIdAndUploadsEachClipOnce) {
  const auto footstep = Tone(2.0);
  const Voice left{1, footstep, 0.0};
  const Voice right{2, footstep, 0.5};
  device_->Submit(listener_, {left, right});
  EXPECT_EQ(device_->PlayingCount(), 2u);
  EXPECT_EQ(device_->BufferCount(), 1u);
  EXPECT_EQ(State(device_->SourceOf(1)), AL_PLAYING);
  ALfloat offset = 0;
  alGetSourcef(device_->SourceOf(2), AL_SEC_OFFSET, &offset);
  // The null output keeps playing between Submit and the query, so the offset may already be a
  // little past 0.5.
  EXPECT_NEAR(offset, 0.5f, 0.05f) << "a voice starts where the engine says it is";

  device_->Submit(listener_, {right});
  EXPECT_EQ(device_->PlayingCount(), 1u) << "a voice missing from the frame stops";
  EXPECT_EQ(device_->SourceOf(1), 0u);
  EXPECT_EQ(device_->BufferCount(), 1u);
}

TEST_F(OpenALDeviceTest, PlacesWorldVoicesInOpenAlsRightHandedSpace) {
  Voice threat{7, Tone(1.0), 0.0};
  threat.spatial = true;
  threat.position = {2, 1, 5};
  Voice music{8, Tone(1.0, 2), 0.0};
  device_->Submit(listener_, {threat, music});
  ALfloat x = 0, y = 0, z = 0;
  alGetSource3f(device_->SourceOf(7), AL_POSITION, &x, &y, &z);
  EXPECT_EQ(x, 2);
  EXPECT_EQ(y, 1);
  // The engine's z points ahead while OpenAL looks along negative z, so 5 ahead becomes -5.
  EXPECT_EQ(z, -5);
  ALint relative = AL_FALSE;
  alGetSourcei(device_->SourceOf(8), AL_SOURCE_RELATIVE, &relative);
  EXPECT_EQ(relative, AL_TRUE) << "2D sounds follow the listener";
}

TEST_F(OpenALDeviceTest, PausingHoldsEveryVoiceAndStartsNoNewOne) {
  const auto clip = Tone(2.0);
  device_->Submit(listener_, {Voice{1, clip, 0.0}});
  device_->SetPaused(true);
  EXPECT_EQ(State(device_->SourceOf(1)), AL_PAUSED);
  device_->Submit(listener_, {Voice{1, clip, 0.1}, Voice{2, clip, 0.3}});
  // While paused, the new voice gets a source that has not been started; the Submit after resuming
  // plays it.
  EXPECT_EQ(State(device_->SourceOf(2)), AL_INITIAL);
  device_->SetPaused(false);
  EXPECT_EQ(State(device_->SourceOf(1)), AL_PLAYING);
  device_->Submit(listener_, {Voice{1, clip, 0.12}, Voice{2, clip, 0.32}});
  EXPECT_EQ(State(device_->SourceOf(2)), AL_PLAYING);
}

TEST_F(OpenALDeviceTest, EmptyClipsAreLeftOut) {
  // One clip has no samples and the other is null; neither may count as playing.
  device_->Submit(listener_, {Voice{3, std::make_shared<engine::AudioClip>(), 0.0}, Voice{4, nullptr, 0.0}});
  EXPECT_EQ(device_->PlayingCount(), 0u);
}

}  // namespace
