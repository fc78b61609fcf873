/*
 * Builds the background sound of a night: two steady loops and one positional source that
 * AmbienceBed uses for scattered far sounds. One value, unease, rises from 0 to 1 over the nights
 * and scales volumes, intervals and pitch together.
 */
#include "content/scenes/NightAmbience.h"

#include <algorithm>
#include <tuple>

#include "content/scenes/SceneBasics.h"
#include "content/sound/SoundBank.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/night/AmbienceBed.h"

namespace content {

namespace {
// Counted from 0, so there are five steps.
constexpr int kLastNight = 4;
}  // namespace

void BuildNightAmbience(engine::Scene& scene, int night, engine::SceneObject& listener) {
  auto& sounds = scene.GetRuntime().Service<SoundBank>();
  // Clamped, so a night past the last counts as 1; night 2 gives 0.5.
  const float unease = static_cast<float>(std::clamp(night, 0, kLastNight)) / kLastNight;
  engine::SceneObject& ambience = scene.CreateObject("ambience");
  for (auto [name, clip, volume] :
       {std::tuple{"roomTone", "roomTone", 0.06f}, std::tuple{"wind", "wind", 0.05f + 0.05f * unease}}) {
    engine::AudioSource& bed = AddSound(scene, name, clip, &ambience, volume, true);
    bed.playOnAwake = true;
  }
  engine::AudioSource& distant = AddSound(scene, "distant", "creak1", &ambience, 0.35f + 0.15f * unease);
  distant.spatialBlend = 1;
  // Heard well from across a room or a storey away.
  distant.minDistance = 5;
  distant.maxDistance = 40;

  auto& bed = ambience.AddComponent<game::AmbienceBed>();
  bed.distant = &distant;
  bed.listener = &listener;
  bed.clips = {sounds.Get("creak1"), sounds.Get("creak2"), sounds.Get("drip")};
  // Tests the unclamped night; the clips add up, so night 3 has both.
  if (night >= 2) bed.clips.push_back(sounds.Get("distantKnock"));
  if (night >= 3) bed.clips.push_back(sounds.Get("whisper"));
  // From 9 to 22 at first, 7 to 17 on night 2, 5 to 12 at the last.
  bed.minInterval = 9 - 4 * unease;
  bed.maxInterval = 22 - 10 * unease;
  bed.minPitch = 0.92f - 0.12f * unease;
  bed.maxPitch = 1.08f - 0.1f * unease;
  // Each night has its own fixed seed.
  bed.seed = 1000u + static_cast<unsigned>(night);
}

}  // namespace content
