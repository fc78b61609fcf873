#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class ReferenceList;
class AudioSource;
class Image;
class SceneObject;
}  // namespace engine

namespace game {

class GameUI;

// The paper map: where the player stands and looks, and the current task only as a ring around a point
// offset at random from its true place. The longer the task stays undone, the nearer a later ring comes.
class Map : public engine::Component {
 public:
  void DeclareReferences(engine::ReferenceList& references) const override;
  // Map units per world unit along x and along z; the map picture is drawn to this scale.
  static constexpr float worldX2canvasX = 6.188f;
  static constexpr float worldZ2canvasY = 6.25f;
  // Seconds after a task appears at which the second and the third ring take over.
  static constexpr float firstMapClosure = 50;
  static constexpr float secondMapClosure = 100;
  // The noise range the game shows its tasks with: how far in map units a first ring's middle may lie
  // from the task along each axis.
  static constexpr std::int32_t kTaskNoise = 100;

  // Set by the scene's content.
  engine::Handle<engine::SceneObject> map;  // the panel; open while active
  engine::SpriteRef map_close;
  engine::SpriteRef map_open;
  engine::Handle<engine::Image> mapButton;
  engine::Handle<engine::SceneObject> taskInMap;  // each ring carries an image
  engine::Handle<engine::SceneObject> taskInMap2;
  engine::Handle<engine::SceneObject> taskInMap3;
  engine::Handle<engine::SceneObject> truthInMap;
  engine::Handle<engine::AudioSource> pageMekuri;
  engine::Handle<engine::SceneObject> playerCamera;

  // Fetched when the scene starts.
  engine::Handle<GameUI> gameUI;
  engine::Handle<engine::SceneObject> playerInMap;  // the panel's child "player"

  float taskTookTime = 0;
  std::int32_t ringPhase = 1;

  void Start() override;
  void Update() override;

  // Shows a new task: three rings offset by two draws in [-noiseRange, noiseRange), the later rings by a half
  // and a third of that offset. Hidden rings stay hidden.
  void ShowTaskInMap(engine::Vec3 taskPosition, std::int32_t noiseRange, bool debugShowTruth);
  // Hides the three rings and the truth marker.
  void HideTaskFromMap();
  // Opens the map when it is closed, closes it when it is open.
  void ShowMap();
  // A world position on the map panel; the height is ignored.
  static engine::Vec2 CalcMapPoint(engine::Vec3 worldPosition);

 private:
  void FadeRing(const engine::Handle<engine::SceneObject>& ring, float alpha);
};

}  // namespace game
