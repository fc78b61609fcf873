#pragma once

#include "content/sound/Signal.h"

namespace content {

// The sounds of the game scene.
class GameSounds {
 public:
  // A heel on a hard school floor; variants 0 and 1 differ a little in pitch and grit.
  static Signal Footstep(int variant);
  // A foot pushing through shallow water; variants 0 and 1.
  static Signal Wade(int variant);
  // Two soft bell notes: a task is done.
  static Signal Chime();
  // A low hit under a shrill, wavering cluster: a scare.
  static Signal Scare();
  // Lub-dub, once; loops at about 67 beats a minute.
  static Signal Heartbeat();
  // A slow creak that gives way with a crack: a door or a window.
  static Signal DoorCrack();
  // Breath-like syllables that never become words.
  static Signal Whisper();
  // A paper charm torn off a wall.
  static Signal HudaSE();
  // A quick flip of the paper map.
  static Signal MapPage();
};

}  // namespace content
