/*
 * Runs an ambience bed for a simulated minute and checks when, where and with which clips its far
 * sounds play. The fixture builds a listener, the bed and a child audio source that the bed moves
 * and plays through. The test watches that source's one-shots after every frame, records each new
 * one, and judges the intervals and clip choice at the end. It also compares the game's shared
 * random sequence before and after, which the bed must leave alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/runtime/Runtime.h"
#include "game/night/AmbienceBed.h"

namespace {

// A listener away from the origin, a bed with two clips; frames of a tenth of a second.
class AmbienceBedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"creak", "drip"}) {
      auto clip = std::make_shared<engine::AudioClip>();
      clip->name = name;
      // The one-shot must still be listed when the test looks after the step, so the clip has to
      // outlast a 0.1 s frame.
      clip->samples.assign(static_cast<std::size_t>(clip->sampleRate) * 3,
                           engine::ToSnorm16(0.1f));  // rings past the next frame
      clips.push_back(clip);
    }
    runtime.Scenes().Register("Night", [this](engine::Scene& scene) {
      listener = &scene.CreateObject("listener");
      // The listener is about 21 units from the origin across the floor, so sounds placed 6 to 10
      // units around the origin instead would fail the distance checks.
      listener->SetPosition({20, 4, -7});
      engine::SceneObject& ambience = scene.CreateObject("ambience");
      distant = &scene.CreateObject("distant", &ambience).AddComponent<engine::AudioSource>();
      bed = &ambience.AddComponent<game::AmbienceBed>();
      bed->distant = distant;
      bed->listener = listener;
      bed->clips = clips;
      bed->minInterval = 2;
      bed->maxInterval = 5;
      bed->minDistance = 6;
      bed->maxDistance = 10;
    });
    runtime.LoadSceneNow("Night");
  }

  engine::Runtime runtime;
  std::vector<engine::AudioClipRef> clips;
  engine::SceneObject* listener = nullptr;
  engine::AudioSource* distant = nullptr;
  game::AmbienceBed* bed = nullptr;
};

TEST_F(AmbienceBedTest, FarSoundsComeAtRandomIntervalsFromAroundTheListenerWithoutTouchingTheGamesRandom) {
  // Seeding, drawing one value and seeding again records what the next draw must be. If the bed
  // drew even once from the shared generator, the final comparison would get a later value.
  engine::Random::Seed(42);
  const float expectedNext = engine::Random::Value();
  engine::Random::Seed(42);
  std::vector<double> times;
  std::vector<const engine::AudioClip*> played;
  std::uint64_t lastShot = 0;
  for (int frame = 1; frame <= 600; ++frame) {
    runtime.Step(0.1f);
    const auto& shots = distant->OneShots();
    // A sound rings over many frames, so its id, not its presence, tells a new one from one
    // already counted.
    if (!shots.empty() && shots.back().id != lastShot) {
      lastShot = shots.back().id;
      times.push_back(frame * 0.1);
      played.push_back(shots.back().clip.get());
      const engine::Vec3 offset = distant->Object().Position() - listener->Position();
      // Only the horizontal distance is held to the 6 to 10 range; height is left out.
      const float across = glm::length(engine::Vec2(offset.x, offset.z));
      EXPECT_GE(across, 5.9f);
      EXPECT_LE(across, 10.1f);
    }
  }
  EXPECT_EQ(engine::Random::Value(), expectedNext) << "the bed keeps its own random numbers";
  ASSERT_GE(times.size(), 10u) << "a minute holds at least ten far sounds at 2 to 5 s apart";
  EXPECT_LT(times.front(), 2.1) << "the first comes early";
  for (std::size_t i = 1; i < times.size(); ++i) {
    // Sounds start on frame boundaries, so a measured gap can differ from the drawn interval by
    // about one 0.1 s frame.
    EXPECT_GE(times[i] - times[i - 1], 1.95);
    EXPECT_LE(times[i] - times[i - 1], 5.15);
  }
  EXPECT_NE(std::count(played.begin(), played.end(), clips[0].get()), 0);
  EXPECT_NE(std::count(played.begin(), played.end(), clips[1].get()), 0);
}

}  // namespace
