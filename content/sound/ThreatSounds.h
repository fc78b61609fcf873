#pragma once

#include "content/sound/Signal.h"

namespace content {

// The threats' sounds, made to be played from the threat's own place in the school.
class ThreatSounds {
 public:
  // A heavy, unhurried tread, 1.6 steps a second; loops, in time with the walk.
  static Signal WalkStep();
  // Running feet slapping the floor, 3 steps a second; loops, in time with the run.
  static Signal RunStep();
  // A roar over a blow: the strange man has you.
  static Signal StrangeGuyKill();
  // A girl's scream, tearing.
  static Signal GirlKill();
  // A voice too low and too slow to be a man's, rattling in a throat too long.
  static Signal SkinnyVoice();
  // A rope creaking under a hanging weight, twice to a swing; loops every 4 s, the swing's period.
  static Signal HangedCreak();
  // A little girl humming a children's tune and giggling, until the tune sags and the giggle drops into
  // something else.
  static Signal GirlWarning();
};

}  // namespace content
