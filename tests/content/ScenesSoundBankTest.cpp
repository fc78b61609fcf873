#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/sound/SoundBank.h"
#include "engine/core/Log.h"

namespace {

using content::SoundBank;

TEST(ScenesSoundBankTest, EveryNamedSoundIsMadeAudibleAndWithinRange) {
  SoundBank bank;
  const std::vector<std::string> expected{"chaseMusic",  "chime",     "click",     "crack",  "doorCrack",
                                          "endingMusic", "footstep1", "footstep2", "hudaSE", "heartbeat",
                                          "mapPage",     "pageTurn",  "piano",     "scare",  "start",
                                          "titleMusic",  "wade1",     "wade2",     "whisper"};
  std::vector<std::string> sorted = expected;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(bank.Names(), sorted);
  for (const std::string& name : bank.Names()) {
    SCOPED_TRACE(name);
    const engine::AudioClipRef clip = bank.Get(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, name);
    ASSERT_FALSE(clip->samples.empty());
    float peak = 0;
    for (float sample : clip->samples) {
      ASSERT_TRUE(std::isfinite(sample));
      peak = std::max(peak, std::abs(sample));
    }
    EXPECT_GT(peak, 0.1f);
    EXPECT_LE(peak, 1.0f);
    EXPECT_EQ(bank.Get(name), clip) << "made once, then shared";
  }
}

TEST(ScenesSoundBankTest, TheSameNameAlwaysGivesTheSameSamples) {
  SoundBank first;
  SoundBank second;
  for (const char* name : {"footstep1", "crack", "whisper"}) {
    EXPECT_EQ(first.Get(name)->samples, second.Get(name)->samples) << name;
  }
  EXPECT_NE(first.Get("footstep1")->samples, first.Get("footstep2")->samples);
}

TEST(ScenesSoundBankTest, MusicLoopsRunOnWithoutAClickWhereTheyWrap) {
  SoundBank bank;
  for (const char* name : {"titleMusic", "endingMusic", "chaseMusic"}) {
    SCOPED_TRACE(name);
    const auto& samples = bank.Get(name)->samples;
    // The step from the last sample to the first must look like any other step of the music.
    double typical = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) typical += std::abs(samples[i] - samples[i - 1]);
    typical /= static_cast<double>(samples.size() - 1);
    EXPECT_LT(std::abs(samples.front() - samples.back()), 4 * typical);
  }
}

TEST(ScenesSoundBankTest, AnUnknownNameIsLoggedAndGivesNoClip) {
  engine::Log::SetMuted(true);
  engine::Log::ClearRecent();
  SoundBank bank;
  EXPECT_EQ(bank.Get("doorbell"), nullptr);
  EXPECT_TRUE(engine::Log::Contains("Unknown sound: doorbell"));
  engine::Log::SetMuted(false);
}

}  // namespace
