#pragma once

#include <cstdint>

namespace content {

// A small deterministic white-noise generator (xorshift32). Sounds keep their own, so that making a
// clip never moves the game's random stream and every build of a clip is the same.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}

  // Uniform in [-1, 1].
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }
  // Uniform in [low, high].
  float Range(float low, float high) { return low + (high - low) * (Next() * 0.5f + 0.5f); }

 private:
  std::uint32_t state_;
};

}  // namespace content
