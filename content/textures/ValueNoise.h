#pragma once

#include <cstdint>

namespace content {

// Smooth value noise for the textures: the same seed and point always give the same value, so every
// picture comes out the same on every run and machine.
class ValueNoise {
 public:
  explicit ValueNoise(std::uint32_t seed) : seed_(seed) {}

  // A hash of the lattice point in 0..1; inline, as the painters call it for every pixel.
  float Lattice(int x, int y) const {
    std::uint32_t h = seed_ * 0x9E3779B1u;
    h ^= static_cast<std::uint32_t>(x) * 0x85EBCA77u;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
  }
  // Smoothly interpolated, 0..1, one feature per unit.
  float At(float x, float y) const;
  // Octaves of At at doubling frequency and halving weight, normalised to 0..1.
  float Fractal(float x, float y, int octaves) const;

 private:
  std::uint32_t seed_;
};

}  // namespace content
