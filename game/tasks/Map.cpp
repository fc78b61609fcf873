/*
 * Drives the paper map: the player's arrow, and three rings that narrow down where the current
 * task lies. ShowTaskInMap places the rings and restarts the task's clock; Update keeps that clock
 * running even with the map closed, and moves the arrow and cross-fades the rings only while it is
 * open. World positions pass through CalcMapPoint, so player, rings and truth marker share one
 * scale. Start must have found the GameUI and the "player" child before the other methods use
 * them.
 */
#include "game/tasks/Map.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/ReferenceList.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hud/GameUI.h"
#include "game/hud/ImageExt.h"
#include "game/hud/TextExt.h"
#include "game/progress/CrossScenesInformation.h"

namespace game {

namespace {

void SetRingOpacity(const engine::Handle<engine::SceneObject>& ring, float alpha) {
  if (auto* image = ring ? ring->GetComponent<engine::Image>() : nullptr) ImageExt::SetOpacity(*image, alpha);
}

void PlaceAt(const engine::Handle<engine::SceneObject>& marker, engine::Vec2 mapPoint) {
  marker->SetLocalPosition(engine::Vec3(mapPoint, 0));
}

}  // namespace

void Map::DeclareReferences(engine::ReferenceList& references) const {
  references.Required("map", map);
  references.Required("map_close", map_close);
  references.Required("map_open", map_open);
  references.Required("mapButton", mapButton);
  references.Required("taskInMap", taskInMap);
  references.Required("taskInMap2", taskInMap2);
  references.Required("taskInMap3", taskInMap3);
  references.Required("truthInMap", truthInMap);
  references.Required("pageMekuri", pageMekuri);
  references.Required("playerCamera", playerCamera);
}

engine::Vec2 Map::CalcMapPoint(engine::Vec3 worldPosition) {
  // World x goes to map x and world z to map y. The world point (-35, -19) lands on (-238, 34),
  // and the world origin on 216.58 - 238 = -21.42 and 34 + 118.75 = 152.75.
  return {(worldPosition.x + 35) * worldX2canvasX - 238, 34 + (worldPosition.z + 19) * worldZ2canvasY};
}

void Map::Start() {
  gameUI = RequireComponent<GameUI>();
  map->SetActive(false);
  playerInMap = map->Find("player");
  if (!playerInMap) ReportContentFault("no " + map->Path() + "/player");
  // Update uses the marker without checking it, so the component switches itself off when either
  // lookup failed.
  if (!gameUI || !playerInMap) SetEnabled(false);
}

void Map::ShowTaskInMap(engine::Vec3 taskPosition, std::int32_t noiseRange, bool debugShowTruth) {
  // One pair of draws serves all three rings, so they lie roughly on one line towards the task: a
  // = -75 gives x offsets of -75, -37 and -25.
  const int a = engine::Random::Range(-noiseRange, noiseRange);
  const int b = engine::Random::Range(-noiseRange, noiseRange);
  const engine::Vec2 truth = CalcMapPoint(taskPosition);
  // Integer division: the later rings' offsets truncate toward zero.
  PlaceAt(taskInMap, truth + engine::Vec2(a, b));
  PlaceAt(taskInMap2, truth + engine::Vec2(a / 2, b / 2));
  PlaceAt(taskInMap3, truth + engine::Vec2(a / 3, b / 3));
  // Back to the first phase: only the widest guess is visible, whatever the fades for the previous
  // task left behind.
  SetRingOpacity(taskInMap, 0.5f);
  SetRingOpacity(taskInMap2, 0);
  SetRingOpacity(taskInMap3, 0);
  taskTookTime = 0;
  ringPhase = 1;
  truthInMap->SetActive(debugShowTruth);
  if (debugShowTruth) PlaceAt(truthInMap, truth);
}

void Map::HideTaskFromMap() {
  for (const auto* marker : {&taskInMap, &taskInMap2, &taskInMap3, &truthInMap}) {
    (*marker)->SetActive(false);
  }
}

void Map::ShowMap() {
  const bool open = !map->ActiveInHierarchy();
  map->SetActive(open);
  // While the map is open the view cannot be turned.
  gameUI->touchfield->SetActive(!open);
  mapButton->sprite = open ? map_open : map_close;
  engine::Text& counter = *gameUI->taskNumber;
  if (open) {
    pageMekuri->Play();
    TextExt::SetOpacity(counter, 1);
  } else {
    // With the map closed the counter returns to the transparency set for the rest of the
    // interface.
    TextExt::SetOpacity(counter, CrossScenesInformation::UItransparency);
  }
}

void Map::Update() {
  taskTookTime += engine::Time::deltaTime();
  // The marker and the rings change only while the map is open.
  if (!map->ActiveInHierarchy()) return;
  PlaceAt(playerInMap, CalcMapPoint(playerCamera->Position()));
  // The heading of the camera's view in the world, body turn included, so that the arrow shows where
  // the player looks and walks whichever way the body spawned (Euler angles would read a body turned
  // 180 degrees as pitch and roll). Turning right turns the marker clockwise.
  const engine::Vec3 ahead = playerCamera->Forward();
  // Taking x before z measures the angle from world +z, which is up on the map: looking along +x
  // gives 90, and the marker is turned by -90, clockwise to the right.
  const float heading = glm::degrees(std::atan2(ahead.x, ahead.z));
  playerInMap->SetEulerAngles({0, 0, -heading});
  // The last phase is tested first, so a map first opened after 100 seconds goes straight from
  // ring 1 to ring 3. Ring 2 is faded as well, since it may or may not have been showing.
  if (taskTookTime > secondMapClosure && ringPhase != 3) {
    FadeRing(taskInMap, 0);
    FadeRing(taskInMap2, 0);
    FadeRing(taskInMap3, 0.5f);
    ringPhase = 3;
  } else if (taskTookTime > firstMapClosure && ringPhase == 1) {
    FadeRing(taskInMap, 0);
    FadeRing(taskInMap2, 0.5f);
    ringPhase = 2;
  }
}

// Moves the ring's alpha from its present value to the given one within a second; the tween is
// tied to the image it changes.
void Map::FadeRing(const engine::Handle<engine::SceneObject>& ring, float alpha) {
  engine::Image* image = ring ? ring->GetComponent<engine::Image>() : nullptr;
  if (!image) return;
  GetScene()
      .System<engine::Tweens>()
      .To([image] { return image->color.a; }, [image](float a) { ImageExt::SetOpacity(*image, a); }, alpha, 1.0f)
      .SetTarget(*image);
}

}  // namespace game
