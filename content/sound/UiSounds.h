#pragma once

#include "content/sound/Signal.h"

namespace content {

// The sounds of the title, briefing and ending screens.
class UiSounds {
 public:
  // A short dry tick for page changes.
  static Signal Click();
  // Paper sliding and settling: the briefing's page turn.
  static Signal PageTurn();
  // A low boom with a thin, wrong-sounding shimmer: the briefing's start button.
  static Signal Start();
  // A low piano chord with a flattened ninth on top, left to ring: a story run begins.
  static Signal Piano();
  // A pane of glass breaking, with small shards falling after it.
  static Signal Crack();
};

}  // namespace content
