/*
 * Blends hashed lattice values into continuous noise: At eases between the four corners of a cell,
 * and Fractal adds up At at several scales.
 */
#include "content/textures/ValueNoise.h"

#include <cmath>

namespace content {

namespace {

// Its slope is zero at 0 and 1, so neighbouring cells meet without a crease.
float Smooth(float t) { return t * t * (3 - 2 * t); }

}  // namespace

float ValueNoise::At(float x, float y) const {
  // Rounds down, where a cast would round towards zero: -0.25 lies in cell -1 at offset 0.75.
  const float fx = std::floor(x);
  const float fy = std::floor(y);
  const int ix = static_cast<int>(fx);
  const int iy = static_cast<int>(fy);
  const float tx = Smooth(x - fx);
  const float ty = Smooth(y - fy);
  const float a = Lattice(ix, iy), b = Lattice(ix + 1, iy);
  const float c = Lattice(ix, iy + 1), d = Lattice(ix + 1, iy + 1);
  const float top = a + (b - a) * tx;
  const float bottom = c + (d - c) * tx;
  return top + (bottom - top) * ty;
}

float ValueNoise::Fractal(float x, float y, int octaves) const {
  float sum = 0;
  float weight = 1;
  float total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += At(x, y) * weight;
    total += weight;
    weight *= 0.5f;
    x = x * 2 + 17.3f;
    y = y * 2 + 5.1f;
  }
  // Three octaves weigh 1 + 0.5 + 0.25 = 1.75. At least one is needed, as none would divide zero
  // by zero.
  return sum / total;
}

}  // namespace content
