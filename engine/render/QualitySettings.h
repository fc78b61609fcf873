#pragma once

#include <array>
#include <string>

#include "engine/runtime/RuntimeService.h"

namespace engine {

// The graphics quality level (0 lowest to 5 highest) and the target frame rate; the renderer reads them.
class QualitySettings : public RuntimeService {
 public:
  static constexpr int kLevelCount = 6;
  static constexpr std::array<const char*, kLevelCount> kNames{"Very Low", "Low",       "Medium",
                                                               "High",     "Very High", "Ultra"};

  int Level() const { return level_; }
  // applyExpensiveChanges: the renderer rebuilds its targets at once instead of at the next resize.
  void SetLevel(int level, bool applyExpensiveChanges = true);
  bool TakeExpensiveChange();
  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  // What a level costs: the fraction of the window's pixels rendered, MSAA samples, fog and light detail.
  float RenderScale() const;
  int MsaaSamples() const;
  bool SoftLight() const { return level_ >= 2; }

 private:
  int level_ = kLevelCount - 1;
  int targetFrameRate_ = 60;
  bool expensivePending_ = false;
};

}  // namespace engine
