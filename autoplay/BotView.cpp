/*
 * Takes a fresh snapshot of the scene for one frame: it looks up the night's director and the
 * navigation mesh, then follows the director's references to the camera, the hand, the progress
 * ring and the HUD. The predicates below read those stored pointers live, so a view is valid just
 * while the scene's objects exist. Without a director, camera or mesh there is no view at all; the
 * other references may stay null.
 */
#include "autoplay/BotView.h"

#include "engine/input/Input.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Outline.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/TouchField.h"
#include "game/hud/GameUI.h"
#include "game/night/LevelManager.h"
#include "game/player/cameraMove.h"
#include "game/progress/CrossScenesInformation.h"

namespace autoplay {

namespace {

// A null pointer counts as hidden, so callers need no test of their own for a HUD part that was
// not found.
bool Shown(const engine::SceneObject* object) { return object && object->ActiveInHierarchy(); }

}  // namespace

std::optional<BotView> BotView::Of(const engine::Scene& scene) {
  BotView v;
  v.scene = &scene;
  v.director = scene.FindComponent<game::LevelManager>();
  v.nav = scene.FindSystem<engine::NavMeshWorld>();
  // The order matters: each pointer is tested before it is followed. GoalOpen() relies on this
  // too, as it uses the director unchecked.
  if (!v.director || !v.director->playerCamera || !v.nav || !v.nav->HasNavMesh()) return std::nullopt;
  v.camera = &v.director->playerCamera->Object();
  v.eye = v.camera->Position();
  v.view = AnglesOf(v.camera->Forward());
  const engine::SceneObject* player = v.camera->Parent();
  const engine::Vec3 body = player ? player->Position() : v.eye;
  engine::NavMeshHit floor;
  // The feet are the nearest mesh point within 2 units of the camera's parent; when there is none,
  // the parent's own position stands in.
  v.feet = v.nav->SamplePosition(body, 2, floor) ? floor.position : body;
  if (v.director->hand) v.hand = &v.director->hand->Object();
  if (v.director->taskProcess) v.workRing = &v.director->taskProcess->Object();
  if (const game::GameUI* ui = v.director->gameUI.Get()) {
    v.stick = ui->variableJoystick.Get();
    if (const engine::SceneObject* field = ui->touchfield.Get()) v.look = field->GetComponent<engine::TouchField>();
    v.map = ui->map.Get();
    v.mapButton = ui->mapButton.Get();
    v.chaseEye = ui->eye.Get();
  }
  v.lookDegreesPerPixel = game::cameraMove::DegreesPerPixel(game::CrossScenesInformation::sensi,
                                                            scene.GetRuntime().Service<engine::Input>().ScreenHeight());
  return v;
}

bool BotView::HandShown() const { return Shown(hand); }
bool BotView::Working() const { return Shown(workRing); }
bool BotView::MapOpen() const { return Shown(map); }
bool BotView::GoalOpen() const {
  return director->taskNumber >= game::LevelManager::kTasksPerNight && director->goal && director->goal->Enabled();
}

}  // namespace autoplay
