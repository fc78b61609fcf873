#include "game/screens/FpsSetting.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/render/QualitySettings.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/ReferenceList.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "game/progress/CrossScenesInformation.h"

namespace game {

void FpsSetting::DeclareReferences(engine::ReferenceList& references) const {
  references.Required("fpsCounter", fpsCounter);
}

void FpsSetting::Start() {
  fpsCounter->Object().SetActive(CrossScenesInformation::showFPS);
  if (CrossScenesInformation::showFPS) ShowFPS();
  // The player's cap for battery and heat holds under any rate the scene asks for.
  GetRuntime().Service<engine::QualitySettings>().SetTargetFrameRate(
      std::min(targetFPS, CrossScenesInformation::settings.frameCap));
}

void FpsSetting::ShowFPS() {
  if (counterRunning_) return;
  counterRunning_ = true;
  GetScene().System<engine::Tweens>().StartRoutine(Count(), *this);
}

engine::Routine FpsSetting::Count() {
  do {
    // The frame's own length: a paused night still draws its frames.
    fpsCounter->text = std::to_string(FramesPerSecond(engine::Time::unscaledDeltaTime()));
    co_await engine::WaitForSeconds(kRefreshSeconds);
  } while (CrossScenesInformation::showFPS);
  counterRunning_ = false;
}

std::int32_t FpsSetting::FramesPerSecond(float frameSeconds) {
  if (!(frameSeconds > 0)) return 0;
  const float rate = std::trunc(1.0f / frameSeconds);
  // A frame too short to count in 32 bits would overflow the conversion.
  constexpr float kMost = 2147483520.0f;  // the largest float below 2^31
  return rate >= kMost ? static_cast<std::int32_t>(kMost) : static_cast<std::int32_t>(rate);
}

}  // namespace game
