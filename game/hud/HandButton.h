#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace game {

class LevelManager;

// The hand button's finger: held, it works the chore while the finger stays down; set to toggle, a tap
// starts working and another tap stops (looking away stops it too, as the director lets go of the
// hand when nothing is in reach), for players who cannot hold a finger still for seconds.
class HandButton : public engine::Component {
 public:
  // Editor reference.
  engine::Handle<LevelManager> director;

  void OnPress();
  void OnRelease();
};

}  // namespace game
