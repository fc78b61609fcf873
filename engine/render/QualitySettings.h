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

  // What a level costs: the fraction of the window's width and height rendered (at most; the renderer
  // goes lower when the frame runs over), smoothed edges, the beam's detail and the torch's shadows.
  float RenderScale() const;
  bool Antialiasing() const { return level_ >= 3; }
  bool SoftLight() const { return level_ >= 2; }
  // The side of the torch's shadow map in texels; 0 for no shadows.
  int ShadowMapSize() const;

 private:
  int level_ = kLevelCount - 1;
  int targetFrameRate_ = 60;
  bool expensivePending_ = false;
};

}  // namespace engine
