#include "game/screens/NightPause.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "game/screens/ScreenObjects.h"

namespace game {

void NightPause::Start() { Apply(); }

void NightPause::Update() {
  const engine::Input& input = GetRuntime().Service<engine::Input>();
  const bool leaving = !away_ && !input.Focused();
  const bool turned = upright_ != input.Portrait();
  if (!leaving && !turned) return;
  away_ = away_ || leaving;
  upright_ = input.Portrait();
  Apply();
}

void NightPause::Resume() {
  if (!away_) return;
  away_ = false;
  Apply();
}

void NightPause::SetInMenu(bool inMenu) {
  inMenu_ = inMenu;
  Apply();
}

void NightPause::OnDestroy() {
  // The next scene starts with the clock running, however this one was left.
  engine::Time::SetTimeScale(1);
}

void NightPause::Apply() {
  engine::Time::SetTimeScale(Paused() ? 0.0f : 1.0f);
  ScreenObjects::SetActive(overlay, away_);
  // Under mouse look the cursor is locked; the overlay must be clickable.
  engine::Input& input = GetRuntime().Service<engine::Input>();
  if (away_ && !cursorFreed_) {
    heldLock_ = input.LockState();
    heldVisible_ = input.CursorVisible();
    input.SetLockState(engine::CursorLockMode::None);
    input.SetCursorVisible(true);
    cursorFreed_ = true;
  } else if (!away_ && cursorFreed_) {
    input.SetLockState(heldLock_);
    input.SetCursorVisible(heldVisible_);
    cursorFreed_ = false;
  }
}

}  // namespace game
