#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Prefab.h"
#include "game/tasks/TaskDetail.h"

namespace engine {
class ReferenceList;
class SceneObject;
}  // namespace engine

namespace game {

// Decides tonight's next task and puts a fresh task object on the map. Sits on the night director's object.
class TaskPlacer : public engine::Component {
 public:
  void DeclareReferences(engine::ReferenceList& references) const override;
  enum class TaskKind : std::int32_t { grafiti, rocker, trash, face, hand, huda, strawDoll, destribution };

  static const char* KindName(TaskKind kind);

  // 0: tonight's next task, drawn from the pool and placed; an empty handle once the pool is used up.
  // 1: a bare copy of the rocker template, any other value a bare copy of trash, at the template's pose.
  engine::Handle<engine::SceneObject> GenerateTask(std::int32_t taskIndex);
  // Copies the template onto a wall line, on a floor other than the last placement's.
  engine::Handle<engine::SceneObject> GenerateGrafitiTask(const engine::Prefab& taskTemplate);
  // Developer command: a hundred kind draws in a row.
  void TestGenerate();

  // Templates, set by the scene's content.
  engine::Prefab grafiti;
  engine::Prefab rocker;
  engine::Prefab trash;
  engine::Prefab face;
  engine::Prefab hand;
  engine::Prefab huda;
  engine::Prefab strawDoll;
  // Inactive objects already standing in the map; a distribution task switches one on.
  std::vector<engine::Handle<engine::SceneObject>> preplacedDestribution;
  std::vector<engine::SpriteRef> hudaVariation;

  // What the last placement chose, of either family: the next one avoids both.
  std::int32_t previousPlaceNum = -1;
  std::int32_t previousFloor = -1;
  // Unset until the first kind draw of the scene.
  std::optional<std::vector<TaskKind>> remainKinds;

  // The school's placement lines, set by the content from the school's map. Floor-standing lines: the place
  // numbers count place_z first, then place_x. Wall lines: grafiti_z first, then grafiti_x.
  std::vector<TaskDetail> place_z;
  std::vector<TaskDetail> place_x;
  std::vector<TaskDetail> grafiti_z;
  std::vector<TaskDetail> grafiti_x;

 private:
  engine::Handle<engine::SceneObject> Make(TaskKind kind);
  engine::Handle<engine::SceneObject> GenerateFloorTask(const engine::Prefab& taskTemplate);
  engine::Handle<engine::SceneObject> ActivateDestribution();
  // A copy of the template, or none (with a log line) when the content left it unset.
  engine::SceneObject* Copy(const engine::Prefab& taskTemplate, const char* kindName);
  std::int32_t DrawPlaceNum(std::int32_t count);
  std::int32_t DrawFloor(const TaskDetail& line);
  // The free coordinate on the line's 0.1-unit grid.
  static float DrawAlong(const TaskDetail& line);
};

}  // namespace game
