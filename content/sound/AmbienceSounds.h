#pragma once

#include "content/sound/Signal.h"

namespace content {

// The bed of sound under a night, never loud: the building's own hum and the wind at its windows
// (seamless loops), and the far-off sounds that come now and then from somewhere in the dark.
class AmbienceSounds {
 public:
  // Air and a low hum through empty rooms; loops.
  static Signal RoomTone();
  // Gusts pressing at old window frames, with a thin whistle; loops.
  static Signal Wind();
  // Old wood giving a little somewhere; variants 0 and 1.
  static Signal Creak(int variant);
  // Water dropping into water in a tiled room.
  static Signal Drip();
  // Three slow knocks far down a corridor.
  static Signal DistantKnock();
};

}  // namespace content
