/*
 * Carries out the part of a kill that is common to all killers: camera, animation, agent and
 * overlay change at once, the game-over panel later. A killer calls FindCameras when it starts and
 * may call Run only if that succeeded. The delayed part runs from the scene's tweens, after Run
 * has returned.
 */
#include "game/threats/KillSequence.h"

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/hud/GameUI.h"
#include "game/progress/CrossScenesInformation.h"
#include "game/progress/GameEvents.h"

namespace game {

engine::SceneObject* KillSequence::ChildCamera(const engine::Component& owner, const engine::SceneObject& of) {
  engine::SceneObject* camera = of.Find("MainCamera");
  if (!camera) {
    owner.ReportContentFault(of.Path() + " has no child MainCamera");
  }
  return camera;
}

// Both searches run before the result is formed, so one missing camera does not hide the fault of
// the other.
bool KillSequence::FindCameras(const engine::Component& killer, const engine::SceneObject& player) {
  killerCamera_ = ChildCamera(killer, killer.Object());
  playerCamera_ = ChildCamera(killer, player);
  return killerCamera_ && playerCamera_;
}

void KillSequence::Run(const engine::Component& killer, GameUI& gameUI, engine::Animator& animator,
                       const char* killState, engine::NavMeshAgent* agent) const {
  // Neither camera is tested here; a true result from FindCameras is the precondition.
  playerCamera_->SetActive(false);
  killerCamera_->SetActive(true);
  animator.Play(killState);
  // A killer that does not move passes null, as Skinny does.
  if (agent) {
    agent->speed = 0;
    agent->updateRotation = false;
  }
  gameUI.playerKilled = true;
  gameUI.HideUIs(true);
  // The "being seen" eye goes with the controls; it would sit over the panel.
  gameUI.eye->SetActive(false);
  gameUI.blood->Object().SetActive(true);
  GameEvents::Emit(killer, "kill", [&killer] {
    return GameEvents::Fields{{"killer", killer.Object().Name()},
                              {"killerPosition", GameEvents::Position(killer.Object())}};
  });
  // A pad shakes once at the kill, unless the player softened the scares.
  if (!CrossScenesInformation::settings.softScares) killer.GetRuntime().Service<engine::Input>().Rumble(1, 0.6f);
  // The call comes 0.74 s later, when the overlay may be gone, so it keeps a handle it can test
  // instead of the reference.
  const engine::Handle<GameUI> ui(gameUI);
  engine::Runtime* runtime = &killer.GetRuntime();
  killer.GetScene().System<engine::Tweens>().DelayedCall(kGameOverDelay, [ui, runtime] {
    if (!ui) return;
    ui->gameOver->SetActive(true);
    GameEvents::Emit(*ui, "gameOver");
    GameEvents::Emit(*ui, "nightEnd", [] { return GameEvents::Fields{{"result", "gameOver"}}; });
    // With mouse look the cursor is locked and hidden; the panel's buttons must be clickable.
    auto& input = runtime->Service<engine::Input>();
    // Only a locked cursor is changed; one that is already free or confined keeps its state.
    if (input.LockState() == engine::CursorLockMode::Locked) {
      input.SetLockState(engine::CursorLockMode::Confined);
      input.SetCursorVisible(true);
    }
  });
}

}  // namespace game
