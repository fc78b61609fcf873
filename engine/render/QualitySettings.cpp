#include "engine/render/QualitySettings.h"

#include <algorithm>

namespace engine {

void QualitySettings::SetLevel(int level, bool applyExpensiveChanges) {
  level_ = std::clamp(level, 0, kLevelCount - 1);
  expensivePending_ = expensivePending_ || applyExpensiveChanges;
}

bool QualitySettings::TakeExpensiveChange() {
  const bool pending = expensivePending_;
  expensivePending_ = false;
  return pending;
}

float QualitySettings::RenderScale() const {
  constexpr std::array<float, kLevelCount> scales{0.5f, 0.625f, 0.75f, 0.875f, 1.0f, 1.0f};
  return scales[static_cast<std::size_t>(level_)];
}

int QualitySettings::MsaaSamples() const {
  constexpr std::array<int, kLevelCount> samples{0, 0, 0, 2, 2, 4};
  return samples[static_cast<std::size_t>(level_)];
}

}  // namespace engine
