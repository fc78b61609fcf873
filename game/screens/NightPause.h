#pragma once

#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace game {

// Stops the night while the player is away or in a menu: game time, and with it the tweens, the
// physics, the threats and the sounds, stand still. Losing the focus or going to the background shows
// the overlay, which stays until the player taps it; the options page pauses for as long as it is open,
// and a screen held upright for as long as it stays so (a notice covers it then; turning it goes on).
// The clock goes on where it stopped, without the time spent away.
class NightPause : public engine::Component {
 public:
  // Editor reference: the overlay 「一時停止中」, a full-screen button that calls Resume.
  engine::Handle<engine::SceneObject> overlay;

  bool Paused() const { return away_ || inMenu_ || upright_; }
  // The player tapped the overlay: back from being away.
  void Resume();
  // The options page opened (true) or closed.
  void SetInMenu(bool inMenu);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Apply();

  bool away_ = false;
  bool inMenu_ = false;
  bool upright_ = false;
  // The cursor as mouse look had it, given back when the night goes on.
  bool cursorFreed_ = false;
  engine::CursorLockMode heldLock_ = engine::CursorLockMode::None;
  bool heldVisible_ = true;
};

}  // namespace game
