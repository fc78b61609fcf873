#pragma once

#include <algorithm>

#include "engine/core/Color.h"

namespace content {

// The colour sums the painted pictures are made of.
struct Tint {
  // Brighter or darker by k, alpha kept.
  static engine::Color Scale(engine::Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
  // From a (t 0) to b (t 1), t clamped.
  static engine::Color Mix(engine::Color a, engine::Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
};

}  // namespace content
