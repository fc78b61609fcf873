#pragma once

#include <vector>

namespace engine {

// A curve through keys, cubic Hermite between neighbours; beyond the ends it holds the end values.
class AnimationCurve {
 public:
  struct Key {
    float time;
    float value;
    float inTangent = 0;
    float outTangent = 0;
  };

  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Key> keys);
  float Evaluate(float time) const;
  const std::vector<Key>& Keys() const { return keys_; }

 private:
  std::vector<Key> keys_;  // sorted by time
};

}  // namespace engine
