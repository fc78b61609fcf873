/*
 * Starts one tween that reads the object's current position and writes each step back until it
 * reaches endPos.
 */
#include "game/player/LinearMove.h"

#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"

namespace game {

void LinearMove::Start() {
  engine::SceneObject& self = Object();
  GetScene()
      .System<engine::Tweens>()
      .To([&self] { return self.Position(); }, [&self](engine::Vec3 p) { self.SetPosition(p); }, endPos, duration)
      .SetTarget(self);
}

}  // namespace game
