/*
 * Turns the pixel size and insets that Input reports into a scale and rectangles in canvas units.
 * Nothing is cached, so each query follows the current screen. The scale is fitted to the area
 * inside the insets, but Size divides the whole screen by it and can therefore exceed the
 * reference resolution.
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

ScreenInsets Canvas::Insets() const {
  const Vec2 screen = ScreenSize();
  const ScreenInsets reported = GetRuntime().Service<Input>().SafeInsets();
  const auto side = [](int inset, float length) { return std::clamp(inset, 0, static_cast<int>(length / 4)); };
  return {side(reported.left, screen.x), side(reported.right, screen.x), side(reported.top, screen.y),
          side(reported.bottom, screen.y)};
}

float Canvas::ScaleFactor() const {
  const ScreenInsets insets = Insets();
  const Vec2 screen = ScreenSize() - Vec2(static_cast<float>(insets.left + insets.right),
                                          static_cast<float>(insets.top + insets.bottom));
  // Keeps zero out of the logarithms below and out of the divisions by this scale in Size and
  // SafeRect.
  if (screen.x <= 0 || screen.y <= 0) return 1;
  if (screenMatchMode == ScreenMatchMode::Expand) {
    return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
  }
  // Blending logarithms gives a geometric mean: ratios of 2 and 1 at a match of 0.5 give 2^0.5,
  // about 1.41, where Expand would take 1.
  const float logWidth = std::log2(screen.x / referenceResolution.x);
  const float logHeight = std::log2(screen.y / referenceResolution.y);
  return std::exp2(logWidth + (logHeight - logWidth) * matchWidthOrHeight);
}

Vec2 Canvas::Size() const { return ScreenSize() / ScaleFactor(); }

UIRect Canvas::SafeRect() const {
  const ScreenInsets insets = Insets();
  const float scale = ScaleFactor();
  const Vec2 low = Vec2(static_cast<float>(insets.left), static_cast<float>(insets.bottom)) / scale;
  const Vec2 high = Vec2(static_cast<float>(insets.right), static_cast<float>(insets.top)) / scale;
  return {low, Size() - high};
}

}  // namespace engine
