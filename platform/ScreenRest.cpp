#include "platform/ScreenRest.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/Tweens.h"

namespace platform {

int ScreenRest::FrameRate(const engine::Runtime& runtime, double now, int targetFrameRate) const {
  if (targetFrameRate <= kRestingFrameRate || now - lastInput_ < kQuietSeconds) return targetFrameRate;
  engine::Scene* scene = runtime.ActiveScene();
  if (!scene) return targetFrameRate;
  const engine::Camera* camera = engine::Camera::Active(*scene);
  // A view with post effects has its grain moving every frame: a played scene, never a waiting one.
  if (camera && camera->postEffects) return targetFrameRate;
  if (scene->System<engine::Tweens>().ActiveCount() > 0) return targetFrameRate;
  return std::min(targetFrameRate, kRestingFrameRate);
}

}  // namespace platform
