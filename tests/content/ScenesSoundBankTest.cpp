/*
 * Checks the sounds the bank makes by measuring their samples: that named clips exist and repeat
 * exactly, that loops join smoothly, that threats are neither too faint nor too loud, and that
 * footsteps keep their pace. Clips come from Get, either on demand or after Prepare, and must be
 * the same both ways. Two helpers turn samples into figures for comparison, one for loudness and
 * one for counting footfalls. The last test covers a name the bank does not hold.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "content/sound/SoundBank.h"
#include "engine/core/ContentFault.h"
#include "engine/core/Log.h"

namespace {

using content::SoundBank;

TEST(ScenesSoundBankTest, EveryNamedSoundIsMadeAudibleAndWithinRange) {
  SoundBank bank;
  const std::vector<std::string> expected{
      "chaseMusic", "chime",       "click",       "crack",       "doorCrack",      "endingMusic", "footstep1",
      "footstep2",  "hudaSE",      "heartbeat",   "mapPage",     "pageTurn",       "piano",       "scare",
      "start",      "titleMusic",  "wade1",       "wade2",       "whisper",        "walkStep",    "runStep",
      "girlKill",   "girlWarning", "hangedCreak", "skinnyVoice", "strangeGuyKill", "roomTone",    "wind",
      "creak1",     "creak2",      "drip",        "distantKnock"};
  std::vector<std::string> sorted = expected;
  std::sort(sorted.begin(), sorted.end());
  // The bank gives its names in sorted order, so the list above can stay in any order; a sound
  // added or removed without changing it fails here.
  EXPECT_EQ(bank.Names(), sorted);
  for (const std::string& name : bank.Names()) {
    SCOPED_TRACE(name);
    const engine::AudioClipRef clip = bank.Get(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, name);
    ASSERT_FALSE(clip->samples.empty());
    float peak = 0;
    for (const std::int16_t sample : clip->samples) peak = std::max(peak, std::abs(engine::AudioClip::ToFloat(sample)));
    EXPECT_GT(peak, 0.1f);
    EXPECT_LE(peak, 1.0f);
    // Compares the pointers, not the samples: a second request must return the same clip.
    EXPECT_EQ(bank.Get(name), clip) << "made once, then shared";
  }
}

TEST(ScenesSoundBankTest, TheSameNameAlwaysGivesTheSameSamples) {
  SoundBank first;
  SoundBank second;
  for (const char* name : {"footstep1", "crack", "whisper"}) {
    EXPECT_EQ(first.Get(name)->samples, second.Get(name)->samples) << name;
  }
  // Guards the comparisons above from passing only because different names give the same sound.
  EXPECT_NE(first.Get("footstep1")->samples, first.Get("footstep2")->samples);
}

TEST(ScenesSoundBankTest, PreparedClipsAreTheSameAsMadeOnDemandAndMadeOnce) {
  SoundBank prepared;
  const std::vector<std::string>& night = prepared.NightNames();
  auto listed = [&night](const char* name) { return std::find(night.begin(), night.end(), name) != night.end(); };
  for (const char* name : {"footstep1", "chime", "strangeGuyKill", "wind", "distantKnock"}) EXPECT_TRUE(listed(name));
  for (const char* name : {"click", "piano", "titleMusic", "endingMusic"}) EXPECT_FALSE(listed(name)) << name;
  prepared.Prepare(night);
  // A second call while the first is under way, with a name the bank does not know.
  prepared.Prepare({"wind", "doorbell"});
  // A separate bank that has prepared nothing, so its clips are made by Get alone and can be set
  // against the prepared ones.
  SoundBank onDemand;
  for (const std::string& name : prepared.NightNames()) {
    ASSERT_TRUE(prepared.Has(name)) << name;
    const engine::AudioClipRef clip = prepared.Get(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_EQ(clip->samples, onDemand.Get(name)->samples) << name;
    EXPECT_EQ(prepared.Get(name), clip) << name << ": made once, then shared";
  }
}

TEST(ScenesSoundBankTest, LoopsRunOnWithoutAClickWhereTheyWrap) {
  SoundBank bank;
  for (const char* name :
       {"titleMusic", "endingMusic", "chaseMusic", "walkStep", "runStep", "hangedCreak", "roomTone", "wind"}) {
    SCOPED_TRACE(name);
    const auto& samples = bank.Get(name)->samples;
    // The step from the last sample to the first must look like any other step of the music.
    double typical = 0;
    // Sums the size of each step between neighbours; dividing by one less than the sample count
    // gives the mean. With a mean step of 50, the jump where the loop wraps must stay under 200.
    for (std::size_t i = 1; i < samples.size(); ++i) typical += std::abs(samples[i] - samples[i - 1]);
    typical /= static_cast<double>(samples.size() - 1);
    EXPECT_LT(std::abs(samples.front() - samples.back()), 4 * typical);
  }
}

// The loudness of the loudest tenth of a second.
double LoudestRms(const engine::AudioClip& clip) {
  // A tenth of a second in samples: 4410 at a rate of 44100.
  const std::size_t window = static_cast<std::size_t>(clip.sampleRate) / 10;
  double best = 0, sum = 0;
  for (std::size_t i = 0; i < clip.samples.size(); ++i) {
    sum += clip.samples[i] * clip.samples[i];
    // Keeps a running sum instead of adding up each window afresh. At i equal to window, sample 0
    // drops out and the sum covers samples 1 to window. Before that the window is only partly
    // filled but is still divided by its full length, so the opening of a clip is never
    // overstated.
    if (i >= window) sum -= clip.samples[i - window] * clip.samples[i - window];
    best = std::max(best, std::sqrt(std::max(sum, 0.0) / static_cast<double>(window)));
  }
  return best;
}

TEST(ScenesSoundBankTest, TheThreatsSoundAsLoudAsTheRestOfTheGame) {
  SoundBank bank;
  // A footstep and the chime set the scale: threats are held against the quieter of the two from
  // below and the louder from above.
  const double quietest = std::min(LoudestRms(*bank.Get("footstep1")), LoudestRms(*bank.Get("chime")));
  const double loudest = std::max(LoudestRms(*bank.Get("footstep1")), LoudestRms(*bank.Get("chime")));
  for (const char* name :
       {"walkStep", "runStep", "strangeGuyKill", "girlKill", "skinnyVoice", "hangedCreak", "girlWarning"}) {
    SCOPED_TRACE(name);
    const double level = LoudestRms(*bank.Get(name));
    // The difference is in decibels, where 20 times the logarithm of an amplitude ratio applies.
    // The limits of -10 and 10 allow a threat from about 0.32 times the quieter sound to about 3.2
    // times the louder.
    EXPECT_GT(20 * std::log10(level / quietest), -10);
    EXPECT_LT(20 * std::log10(level / loudest), 10);
  }
}

// Footfalls: fiftieths of a second whose loudness leaps above a third of the loudest.
int Footfalls(const engine::AudioClip& clip) {
  const std::size_t window = static_cast<std::size_t>(clip.sampleRate) / 50;
  std::vector<double> energy;
  // Windows do not overlap, and a remainder too short to fill one at the end is ignored.
  for (std::size_t at = 0; at + window <= clip.samples.size(); at += window) {
    double sum = 0;
    for (std::size_t i = at; i < at + window; ++i) sum += clip.samples[i] * clip.samples[i];
    energy.push_back(sum);
  }
  const double top = *std::max_element(energy.begin(), energy.end());
  int count = 0;
  for (std::size_t i = 0; i < energy.size(); ++i) {
    // Wraps round, so the first window is compared with the last. The clip is a loop, and a
    // footfall that carries over its end is not counted again at the start.
    const double before = energy[(i + energy.size() - 1) % energy.size()];
    // Counts only the rise through the threshold, so a footfall lasting several windows counts
    // once. Energies of 0, 10, 8, 1 and 9 have a threshold of 3 and rise through it twice, at 10
    // and at 9.
    if (energy[i] > 0.3 * top && before < 0.3 * top) ++count;
  }
  return count;
}

TEST(ScenesSoundBankTest, PursuersWalkAtAboutOneAndAHalfStepsASecondAndRunAtThree) {
  SoundBank bank;
  for (const auto& [name, rate] : {std::pair{"walkStep", 1.6}, std::pair{"runStep", 3.0}}) {
    SCOPED_TRACE(name);
    const engine::AudioClipRef clip = bank.Get(name);
    // Dividing by the clip's length gives steps a second: 8 footfalls in 5 seconds make 1.6.
    EXPECT_NEAR(Footfalls(*clip) / clip->Length(), rate, 0.2);
  }
}

// A misspelt sound is a content fault: it stops a debug build, and a release build logs it and plays nothing.
TEST(ScenesSoundBankTest, AnUnknownNameIsAContentFaultAndGivesNoClip) {
  SoundBank bank;
  const engine::ContentFault::Mode mode = engine::ContentFault::GetMode();
  engine::ContentFault::SetMode(engine::ContentFault::Mode::Stop);
  // The death check runs the call in a child process, so the stop does not end the test run, and
  // the fault raised there does not reach this process's count.
  EXPECT_DEATH(bank.Get("doorbell"), "SoundBank: no sound \"doorbell\"");
  engine::ContentFault::SetMode(engine::ContentFault::Mode::Log);
  const int faults = engine::ContentFault::Count();
  engine::Log::SetMuted(true);
  engine::Log::ClearRecent();
  EXPECT_EQ(bank.Get("doorbell"), nullptr);
  EXPECT_TRUE(engine::Log::Contains("SoundBank: no sound \"doorbell\""));
  EXPECT_EQ(engine::ContentFault::Count(), faults + 1);
  engine::Log::SetMuted(false);
  // The mode is shared by the whole process, so the one found at the start is put back for the
  // tests that follow.
  engine::ContentFault::SetMode(mode);
}

}  // namespace
