/*
 * Chooses the next task and puts its object into the scene. GenerateTask separates story tasks,
 * challenge runs and ordinary nights; ordinary nights draw kinds from the night's pool until it is
 * empty. Make sends a kind to floor placement, wall placement or an object already standing in the
 * scene. The two placements copy a template and then draw a line, a floor and a point along that
 * line, remembering the last line number and floor so that neither repeats at once. An empty
 * handle means that no task was made.
 */
#include "game/tasks/TaskPlacer.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ReferenceList.h"
#include "engine/scene/Scene.h"
#include "game/night/NightPlan.h"
#include "game/progress/CrossScenesInformation.h"

namespace game {

namespace {

using Handle = engine::Handle<engine::SceneObject>;

constexpr float kFloorHeight = 4.0f;
// Added to the floor's height for wall tasks, so on floor 2 they hang at 2 * 4 + 1.5 = 9.5.
constexpr float kWallHeight = 1.5f;
constexpr std::int32_t kTestDraws = 100;

std::string Numbers(const std::vector<TaskPlacer::TaskKind>& kinds) {
  std::string text;
  for (const TaskPlacer::TaskKind kind : kinds) text += std::to_string(static_cast<std::int32_t>(kind)) + " ";
  return text;
}

}  // namespace

// hudaVariation is not required: when it is empty, a huda copy keeps the picture of its template.
void TaskPlacer::DeclareReferences(engine::ReferenceList& references) const {
  references.Required("grafiti", grafiti);
  references.Required("rocker", rocker);
  references.Required("trash", trash);
  references.Required("face", face);
  references.Required("hand", hand);
  references.Required("huda", huda);
  references.Required("strawDoll", strawDoll);
  references.Required("preplacedDestribution", preplacedDestribution);
  references.Required("place_z", place_z);
  references.Required("place_x", place_x);
  references.Required("grafiti_z", grafiti_z);
  references.Required("grafiti_x", grafiti_x);
}

const char* TaskPlacer::KindName(TaskKind kind) {
  switch (kind) {
    case TaskKind::grafiti:
      return "grafiti";
    case TaskKind::rocker:
      return "rocker";
    case TaskKind::trash:
      return "trash";
    case TaskKind::face:
      return "face";
    case TaskKind::hand:
      return "hand";
    case TaskKind::huda:
      return "huda";
    case TaskKind::strawDoll:
      return "strawDoll";
    case TaskKind::destribution:
      return "destribution";
  }
  return "";
}

// Index 0 draws a task, 1 gives a rocker, and other numbers give trash. Story copies return
// unplaced and leave the pool and the remembered line and floor untouched.
Handle TaskPlacer::GenerateTask(std::int32_t taskIndex) {
  if (taskIndex != 0) {
    // A story task: the story event puts the copy where it belongs.
    const bool isRocker = taskIndex == 1;
    return Copy(isRocker ? rocker : trash, isRocker ? "rocker" : "trash");
  }
  if (CrossScenesInformation::isS3Game) return Make(TaskKind::huda);

  // The pool is taken from the plan only on the first draw. Later calls use it up, and an emptied
  // pool stays empty rather than filling again.
  if (!remainKinds) {
    remainKinds = NightPlan::Of(CrossScenesInformation::nightIndex).taskPool;
    engine::Log::Write("本日のタスクを決定しました: " + Numbers(*remainKinds));
  }
  if (remainKinds->empty()) return {};
  const auto drawn = remainKinds->begin() + engine::Random::Range(0, static_cast<int>(remainKinds->size()));
  // The kind is copied out before erase, which invalidates the iterator. Erase removes this one
  // entry, so a kind listed twice in the pool can come twice.
  const TaskKind kind = *drawn;
  remainKinds->erase(drawn);
  engine::Log::Write(std::string("今回のタスク:") + KindName(kind) + ", 残りタスクは: " + Numbers(*remainKinds));
  return Make(kind);
}

Handle TaskPlacer::Make(TaskKind kind) {
  switch (kind) {
    case TaskKind::grafiti:
      return GenerateGrafitiTask(grafiti);
    case TaskKind::face:
      return GenerateGrafitiTask(face);
    case TaskKind::hand:
      return GenerateGrafitiTask(hand);
    case TaskKind::huda:
      return GenerateGrafitiTask(huda);
    case TaskKind::strawDoll:
      return GenerateGrafitiTask(strawDoll);
    case TaskKind::rocker:
      return GenerateFloorTask(rocker);
    case TaskKind::trash:
      return GenerateFloorTask(trash);
    case TaskKind::destribution:
      return ActivateDestribution();
  }
  return {};
}

Handle TaskPlacer::GenerateFloorTask(const engine::Prefab& taskTemplate) {
  // The copy is made before anything is drawn, so an unset template leaves the remembered line and
  // floor as they were.
  engine::SceneObject* copy = Copy(taskTemplate, "floor task");
  if (!copy) return {};
  // One number runs over both lists, z-lines first, so each line is equally likely before repeats
  // are ruled out. With 3 z-lines and 2 x-lines, 0 to 2 pick from place_z, and 3 and 4 become
  // place_x[0] and place_x[1].
  const std::int32_t placeNum = DrawPlaceNum(static_cast<std::int32_t>(place_z.size() + place_x.size()));
  const bool zLine = placeNum < static_cast<std::int32_t>(place_z.size());
  const TaskDetail& line = zLine ? place_z[placeNum] : place_x[placeNum - place_z.size()];
  const float height = static_cast<float>(DrawFloor(line)) * kFloorHeight;
  const float along = DrawAlong(line);
  if (zLine) {
    copy->SetPosition({along, height, line.criterion});
  } else {
    copy->SetPosition({line.criterion, height, along});
    // Lines along z need the copy turned by a quarter; on z-lines it keeps the template's own
    // rotation.
    copy->SetEulerAngles({0, 90, 0});
  }
  return copy;
}

Handle TaskPlacer::GenerateGrafitiTask(const engine::Prefab& taskTemplate) {
  engine::SceneObject* copy = Copy(taskTemplate, "wall task");
  if (!copy) return {};
  const std::int32_t placeNum = DrawPlaceNum(static_cast<std::int32_t>(grafiti_z.size() + grafiti_x.size()));
  const bool zLine = placeNum < static_cast<std::int32_t>(grafiti_z.size());
  const TaskDetail& line = zLine ? grafiti_z[placeNum] : grafiti_x[placeNum - grafiti_z.size()];
  const float height = static_cast<float>(DrawFloor(line)) * kFloorHeight + kWallHeight;
  const float along = DrawAlong(line);
  if (zLine) {
    copy->SetPosition({along, height, line.criterion});
  } else {
    copy->SetPosition({line.criterion, height, along});
    copy->SetEulerAngles({0, 90, 0});
  }
  // Compares addresses, not contents, so it works only while Make passes the huda member itself by
  // reference; a copied prefab would never match.
  if (&taskTemplate == &huda && !hudaVariation.empty()) {
    const auto picture = hudaVariation[engine::Random::Range(0, static_cast<int>(hudaVariation.size()))];
    engine::SceneObject* image = copy->Find("image");
    auto* renderer = image ? image->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (renderer) {
      renderer->sprite = picture;
    } else {
      ReportContentFault("the huda copy has no child \"image\" with a sprite renderer");
    }
  }
  return copy;
}

// Switches on an object the scene already holds, where it stands; no template is copied and no
// line or floor is drawn.
Handle TaskPlacer::ActivateDestribution() {
  // Drawing from an empty list would read past its end.
  if (preplacedDestribution.empty()) {
    engine::Log::Write("TaskPlacer: preplacedDestribution is empty; no distribution task made");
    return {};
  }
  const Handle chosen = preplacedDestribution[engine::Random::Range(0, static_cast<int>(preplacedDestribution.size()))];
  if (!chosen) {
    engine::Log::Write("TaskPlacer: the chosen distribution object is gone; no distribution task made");
    return {};
  }
  chosen->SetActive(true);
  return chosen;
}

engine::SceneObject* TaskPlacer::Copy(const engine::Prefab& taskTemplate, const char* kindName) {
  // Copying an unset template would run an empty builder.
  if (!taskTemplate.Valid()) {
    ReportContentFault(std::string("the template for the ") + kindName + " is not set; no task made");
    return nullptr;
  }
  return &GetScene().Instantiate(taskTemplate);
}

std::int32_t TaskPlacer::DrawPlaceNum(std::int32_t count) {
  std::int32_t placeNum = engine::Random::Range(0, count);
  while (placeNum == previousPlaceNum) placeNum = engine::Random::Range(0, count);
  previousPlaceNum = placeNum;
  return placeNum;
}

// Follows the same rule across all lines: floorNum must be at least 2, and with exactly 2, a task
// on floor 0 is followed by one on floor 1.
std::int32_t TaskPlacer::DrawFloor(const TaskDetail& line) {
  std::int32_t floor = engine::Random::Range(0, line.floorNum);
  while (floor == previousFloor) floor = engine::Random::Range(0, line.floorNum);
  previousFloor = floor;
  return floor;
}

float TaskPlacer::DrawAlong(const TaskDetail& line) {
  // Draws in tenths of a unit; the + 1 makes the far end reachable, as the upper bound is left
  // out. A range of 3 to 5 draws 30 to 50 and gives 3.0 to 5.0.
  const int v = engine::Random::Range(line.range_start * 10, line.range_end * 10 + 1);
  return static_cast<float>(v) / 10.0f;
}

// Places real objects and uses up the night's pool; on an ordinary night, calls after the pool
// runs dry make nothing, while a challenge run gets a huda from each draw.
void TaskPlacer::TestGenerate() {
  for (int i = 0; i < kTestDraws; ++i) GenerateTask(0);
}

}  // namespace game
