#pragma once

#include "content/sound/Signal.h"

namespace content {

// Slow, dark loops. Every tone's pitch and swell is a whole number of cycles per loop, and notes that
// ring past the end are wrapped to the start, so each loop plays on without a seam.
class MusicLoops {
 public:
  static constexpr double kTitleSeconds = 16;
  static constexpr double kEndingSeconds = 16;
  static constexpr double kChaseSeconds = 8;

  // A low beating drone on A with a wind that comes and goes and two distant bells.
  static Signal Title();
  // A drone on D under a slow, sparse melody that echoes away: the dawn, not quite a relief.
  static Signal Ending();
  // A pulse at 120 a minute over a trembling low second: something is close behind.
  static Signal Chase();
};

}  // namespace content
