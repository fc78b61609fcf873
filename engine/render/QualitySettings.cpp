/*
 * Clamps the chosen level into the table (9 becomes 5) and holds a rebuild request until
 * TakeExpensiveChange collects and clears it.
 */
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

}  // namespace engine
