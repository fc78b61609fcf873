/*
 * Turns the button's presses and releases into the director's PushHand, either as a hold or as a
 * switch.
 */
#include "game/hud/HandButton.h"

#include "game/night/LevelManager.h"
#include "game/progress/CrossScenesInformation.h"

namespace game {

void HandButton::OnPress() {
  LevelManager* night = director.Get();
  if (!night) return;
  night->PushHand(CrossScenesInformation::settings.handToggle ? !night->isHandPushing : true);
}

void HandButton::OnRelease() {
  LevelManager* night = director.Get();
  // A toggle ignores the release, which would otherwise end the work its press had just begun.
  if (night && !CrossScenesInformation::settings.handToggle) night->PushHand(false);
}

}  // namespace game
