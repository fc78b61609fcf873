#pragma once

#include <cstdint>

namespace content {

// Smooth value noise for the textures: the same seed and point always give the same value, so every
// picture comes out the same on every run and machine.
class ValueNoise {
 public:
  explicit ValueNoise(std::uint32_t seed) : seed_(seed) {}

  // A hash of the lattice point in 0..1.
  float Lattice(int x, int y) const;
  // Smoothly interpolated, 0..1, one feature per unit.
  float At(float x, float y) const;
  // Octaves of At at doubling frequency and halving weight, normalised to 0..1.
  float Fractal(float x, float y, int octaves) const;

 private:
  std::uint32_t seed_;
};

}  // namespace content
