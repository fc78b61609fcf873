#include "game/night/AmbienceBed.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

namespace game {

float AmbienceBed::Uniform(float low, float high) {
  return std::uniform_real_distribution<float>(low, std::max(low, high))(random_);
}

void AmbienceBed::Start() {
  random_.seed(seed);
  // The first sound comes sooner than the rest: the night's silence is broken early.
  untilNext_ = Uniform(minInterval * 0.3f, minInterval);
}

void AmbienceBed::Update() {
  if (!distant || clips.empty()) return;
  untilNext_ -= engine::Time::deltaTime();
  if (untilNext_ > 0) return;
  untilNext_ = Uniform(minInterval, maxInterval);
  PlayOne();
}

void AmbienceBed::PlayOne() {
  const engine::AudioClipRef& clip = clips[std::uniform_int_distribution<std::size_t>(0, clips.size() - 1)(random_)];
  const engine::Vec3 around = listener ? listener->Position() : Object().Position();
  const float angle = Uniform(0, 6.2831853f);
  const float distance = Uniform(minDistance, maxDistance);
  // Above or below too: the storeys over and under the player.
  const float height = Uniform(-2.5f, 3.0f);
  distant->Object().SetPosition(around + engine::Vec3(std::cos(angle) * distance, height, std::sin(angle) * distance));
  distant->pitch = Uniform(minPitch, maxPitch);
  distant->PlayOneShot(clip);
}

}  // namespace game
