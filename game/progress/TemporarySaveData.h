#pragma once

#include <cstdint>
#include <string>

namespace game {

// The saved record, one member per key of the stored JSON text, in the stored order.
struct TemporarySaveData {
  std::int32_t nightIndex = 0;
  float contrast = 0;
  float sensi = 0;
  std::string graphicSetting;
  std::int32_t remainContinue = 0;
  float transparency = 0;
  bool showFPS = false;
  bool UIfade = false;
  bool metStrangeGuy = false;
  bool metTrapper = false;
  bool metHanged = false;
  bool cleared = false;
  std::int32_t S3_maxScore = 0;
};

}  // namespace game
