#pragma once

#include <cstdint>

namespace content {

// The textures' own random numbers: a fixed sequence per seed, apart from the game's generator, so that
// making a picture never changes what the game draws next.
class DrawRandom {
 public:
  explicit DrawRandom(std::uint32_t seed) : state_(seed * 2654435761u + 0x6D2B79F5u) {}

  std::uint32_t Next() {
    // mulberry32
    std::uint32_t z = (state_ += 0x6D2B79F5u);
    z = (z ^ (z >> 15)) * (z | 1u);
    z ^= z + (z ^ (z >> 7)) * (z | 61u);
    return z ^ (z >> 14);
  }
  // Uniform in [a, b].
  float Range(float a, float b) { return a + (b - a) * static_cast<float>(Next() >> 8) / static_cast<float>(0xFFFFFF); }
  // Uniform in [a, b).
  int Range(int a, int b) { return b <= a ? a : a + static_cast<int>(Next() % static_cast<std::uint32_t>(b - a)); }
  bool Chance(float p) { return Range(0.0f, 1.0f) < p; }

 private:
  std::uint32_t state_;
};

}  // namespace content
