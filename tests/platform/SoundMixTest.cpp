// The game's sounds as OpenAL Soft plays them, written to a WAV file by its "wave" output and measured
// as a small phone speaker would give them (nothing under 200 Hz): footsteps, the chime, the scare and
// a pursuer's steps and kill close by sit within 10 dB of one another, and the night's ambience is under
// them and never silent.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "content/Scenes.h"
#include "content/sound/SoundBank.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/runtime/AppFolders.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "platform/OpenALDevice.h"
#include "tests/support/FreshProgress.h"
#include "tests/support/TestEnvironment.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Recording {
  int rate = 0;
  std::vector<float> mono;  // the channels' mean
};

std::uint32_t Le(const std::vector<char>& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

// 16-bit integer or 32-bit float samples, plain or extensible format; the data runs to the end of the
// file, since the length in the header is only written when the output closes.
std::optional<Recording> ReadWave(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 44 || std::memcmp(bytes.data(), "RIFF", 4) != 0) return std::nullopt;
  int channels = 0, bits = 0;
  bool isFloat = false;
  Recording out;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::uint32_t size = Le(bytes, at + 4, 4);
    if (std::memcmp(&bytes[at], "fmt ", 4) == 0) {
      std::uint32_t tag = Le(bytes, at + 8, 2);
      channels = static_cast<int>(Le(bytes, at + 10, 2));
      out.rate = static_cast<int>(Le(bytes, at + 12, 4));
      bits = static_cast<int>(Le(bytes, at + 22, 2));
      if (tag == 0xFFFE) tag = Le(bytes, at + 32, 2);  // the sub-format's first two bytes
      isFloat = tag == 3;
    } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
      if (channels <= 0 || (bits != 16 && !(isFloat && bits == 32))) return std::nullopt;
      const std::size_t frameBytes = static_cast<std::size_t>(channels * bits / 8);
      for (std::size_t p = at + 8; p + frameBytes <= bytes.size(); p += frameBytes) {
        float sum = 0;
        for (int c = 0; c < channels; ++c) {
          const std::size_t q = p + static_cast<std::size_t>(c * bits / 8);
          if (isFloat) {
            float sample = 0;
            std::memcpy(&sample, &bytes[q], 4);
            sum += sample;
          } else {
            sum += static_cast<float>(static_cast<std::int16_t>(Le(bytes, q, 2))) / 32768.0f;
          }
        }
        out.mono.push_back(sum / static_cast<float>(channels));
      }
      return out;
    }
    at += 8 + size + (size & 1);
  }
  return std::nullopt;
}

// A phone's small speaker gives next to nothing below about 200 Hz.
std::vector<float> HighPass(const std::vector<float>& in, int rate) {
  const float a = std::exp(-2.0f * 3.14159265f * 200.0f / static_cast<float>(rate));
  std::vector<float> out(in.size());
  float previousIn = 0, previousOut = 0;
  for (std::size_t i = 0; i < in.size(); ++i) {
    previousOut = a * (previousOut + in[i] - previousIn);
    previousIn = in[i];
    out[i] = previousOut;
  }
  return out;
}

// Levels in dB of full scale over windows of 100 ms between two times.
std::vector<float> WindowLevels(const std::vector<float>& samples, int rate, double from, double to) {
  const auto window = static_cast<std::size_t>(rate / 10);
  std::vector<float> levels;
  const auto end = std::min(samples.size(), static_cast<std::size_t>(to * rate));
  for (auto at = static_cast<std::size_t>(from * rate); at + window <= end; at += window) {
    double sum = 0;
    for (std::size_t i = at; i < at + window; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    levels.push_back(static_cast<float>(10 * std::log10(sum / static_cast<double>(window) + 1e-20)));
  }
  return levels;
}

float Loudest(const std::vector<float>& levels) {
  return levels.empty() ? -200 : *std::max_element(levels.begin(), levels.end());
}

class SoundMixTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wave_ = folder_.Path() / "mix.wav";
    const std::filesystem::path config = folder_.Path() / "alsoft.conf";
    std::ofstream(config) << "[general]\ndrivers=wave\nchannels=stereo\nsample-type=int16\n[wave]\nfile="
                          << wave_.string() << "\n";
    if (const char* drivers = std::getenv("ALSOFT_DRIVERS")) previousDrivers_ = drivers;
    ::setenv("ALSOFT_CONF", config.c_str(), 1);
    ::setenv("ALSOFT_DRIVERS", "wave", 1);
    engine::Log::SetMuted(true);
  }
  void TearDown() override {
    ::unsetenv("ALSOFT_CONF");
    if (previousDrivers_) {
      ::setenv("ALSOFT_DRIVERS", previousDrivers_->c_str(), 1);
    } else {
      ::unsetenv("ALSOFT_DRIVERS");
    }
    engine::Log::SetMuted(false);
  }

  testsupport::TempDir folder_;
  std::filesystem::path wave_;
  std::optional<std::string> previousDrivers_;
};

TEST_F(SoundMixTest, FootstepsChimeScareAndThreatsSitTogetherOverAnAmbienceThatIsNeverSilent) {
  std::string error;
  auto device = platform::OpenALDevice::Open(error);
  if (!device) GTEST_SKIP() << "OpenAL Soft's wave output is not available: " << error;
  // OpenAL Soft reads its settings once a process: after another test's device it keeps that one's
  // output, and the wave output's file is never made.
  if (!std::filesystem::exists(wave_)) {
    GTEST_SKIP() << "OpenAL Soft was set up for another output earlier in this process; run this test in a "
                    "process of its own, as ctest does";
  }
  const Clock::time_point opened = Clock::now();
  {
    testsupport::FreshProgress progress;
    engine::Random::Seed(5);
    engine::Runtime runtime;
    runtime.Service<engine::AppFolders>().saveFolder = folder_.Path();
    runtime.SetService<engine::AudioDevice>(std::move(device));
    content::RegisterScenes(runtime.Scenes());
    runtime.LoadSceneNow("Game");
    engine::Scene& scene = *runtime.ActiveScene();
    auto& sounds = runtime.Service<content::SoundBank>();
    auto* footstep = scene.Find("player/playerFootStep")->GetComponent<engine::AudioSource>();
    auto* chime = scene.Find("player/task")->GetComponent<engine::AudioSource>();
    auto* scare = scene.Find("sounds/terrorAttack")->GetComponent<engine::AudioSource>();
    // A threat within two metres, where its own world sound plays at full volume.
    auto* threat = &scene.CreateObject("threatNearby").AddComponent<engine::AudioSource>();
    const double loaded = std::chrono::duration<double>(Clock::now() - opened).count();
    // The frames keep time with the output, which writes as fast as a sound card would play.
    struct Cue {
      double at;  // seconds after the scene is loaded
      engine::AudioSource* source;
      const char* clip;  // null stops the source
    };
    const std::vector<Cue> cues{{1.5, footstep, "footstep1"}, {1.9, footstep, "footstep2"},
                                {2.3, footstep, "footstep1"}, {2.8, chime, "chime"},
                                {5.0, scare, "scare"},        {6.5, threat, "runStep"},
                                {7.9, threat, nullptr},       {8.0, threat, "strangeGuyKill"}};
    std::size_t next = 0;
    const Clock::time_point start = Clock::now();
    for (int frame = 0; frame < 60 * 10; ++frame) {
      const double now = frame / 60.0;
      for (; next < cues.size() && cues[next].at <= now; ++next) {
        engine::AudioSource& source = *cues[next].source;
        if (!cues[next].clip) {
          source.Stop();
          continue;
        }
        source.clip = sounds.Get(cues[next].clip);
        source.loop = std::string(cues[next].clip) == "runStep";
        source.Play();
      }
      runtime.Step(1.0f / 60.0f);
      std::this_thread::sleep_until(start + std::chrono::microseconds(static_cast<long>((frame + 1) * 1e6 / 60)));
    }
    runtime.SetService<engine::AudioDevice>(nullptr);
    // From here on the times are the file's: the output started when the device opened.
    const std::optional<Recording> recording = ReadWave(wave_);
    ASSERT_TRUE(recording) << "no readable WAV file from the wave output";
    const int rate = recording->rate;
    const std::vector<float> heard = HighPass(recording->mono, rate);
    const double t0 = loaded;
    const float bed = Loudest(WindowLevels(heard, rate, t0 + 0.3, t0 + 1.4));
    const float steps = Loudest(WindowLevels(heard, rate, t0 + 1.5, t0 + 2.7));
    const float bell = Loudest(WindowLevels(heard, rate, t0 + 2.8, t0 + 4.8));
    const float sting = Loudest(WindowLevels(heard, rate, t0 + 5.0, t0 + 6.4));
    const float pursuer = Loudest(WindowLevels(heard, rate, t0 + 6.5, t0 + 7.9));
    const float kill = Loudest(WindowLevels(heard, rate, t0 + 8.0, t0 + 9.9));
    RecordProperty("levels_db", std::to_string(bed) + " " + std::to_string(steps) + " " + std::to_string(bell) + " " +
                                    std::to_string(sting) + " " + std::to_string(pursuer) + " " + std::to_string(kill));
    const float loudest = std::max({steps, bell, sting, pursuer, kill});
    const float quietest = std::min({steps, bell, sting, pursuer, kill});
    EXPECT_LE(loudest - quietest, 10.0f) << "footsteps " << steps << " dB, chime " << bell << " dB, scare " << sting
                                         << " dB, a pursuer's steps " << pursuer << " dB, its kill " << kill << " dB";
    EXPECT_GT(steps, -30.0f) << "footsteps carry on a small speaker";
    EXPECT_LT(bed, steps - 10) << "the ambience stays under the footsteps";
    const std::vector<float> all = WindowLevels(heard, rate, t0 + 0.2, t0 + 9.9);
    ASSERT_FALSE(all.empty());
    EXPECT_GT(*std::min_element(all.begin(), all.end()), -65.0f) << "a stretch of the night is silent";
  }
}

}  // namespace
