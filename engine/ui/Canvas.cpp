/*
 * Works out the canvas scale and size from the screen afresh on each call.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UISystem.h"

namespace engine {

void Canvas::Awake() { GetScene().System<UISystem>(); }

Vec2 Canvas::ScreenSize() const {
  const Input& input = GetRuntime().Service<Input>();
  return {static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight())};
}

float Canvas::ScaleFactor() const {
  const Vec2 screen = ScreenSize();
  // Size divides by this, so an empty screen must not give 0.
  if (screen.x <= 0 || screen.y <= 0) return 1;
  if (screenMatchMode == ScreenMatchMode::Expand) {
    return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
  }
  // Blending logarithms lets opposite ratios cancel: for a 1280x720 reference, a 2560x360 screen
  // gives 1 and -1, so a match of 0.5 yields scale 1.
  const float logWidth = std::log2(screen.x / referenceResolution.x);
  const float logHeight = std::log2(screen.y / referenceResolution.y);
  return std::exp2(logWidth + (logHeight - logWidth) * matchWidthOrHeight);
}

Vec2 Canvas::Size() const { return ScreenSize() / ScaleFactor(); }

}  // namespace engine
