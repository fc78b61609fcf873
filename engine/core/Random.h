#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one global generator. Integer ranges exclude the upper bound; float ranges include both ends.
class Random {
 public:
  static void Seed(std::uint32_t seed) { generator_.seed(seed); }
  static int Range(int minInclusive, int maxExclusive);
  static float Range(float minInclusive, float maxInclusive);
  // A float in [0, 1].
  static float Value() { return Range(0.0f, 1.0f); }

 private:
  static inline std::mt19937 generator_{12345u};
};

}  // namespace engine
