/*
 * Holds the chosen level, looks up what it costs, and latches requests for a rebuild until they
 * are taken.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>

namespace engine {

void QualitySettings::SetLevel(int level, bool applyExpensiveChanges) {
  // The clamp keeps the unchecked table lookups below in range.
  level_ = std::clamp(level, 0, kLevelCount - 1);
  // A later call passing false does not cancel a rebuild already pending.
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

int QualitySettings::ShadowMapSize() const {
  constexpr std::array<int, kLevelCount> sizes{0, 0, 0, 512, 1024, 1024};
  return sizes[static_cast<std::size_t>(level_)];
}

}  // namespace engine
