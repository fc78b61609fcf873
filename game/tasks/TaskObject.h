#pragma once

#include <cstdint>
#include <string>

#include "engine/render/Outline.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace game {

// The record of the task being worked: the night director keeps one and aims it at whatever task object
// is in reach, so progress belongs to the record and is lost when the aim moves to another object.
class TaskObject {
 public:
  // Aims the record at a task object; aiming at the same one again keeps the progress.
  void Set(engine::SceneObject& taskObject);
  // One frame of holding the hand button.
  void Process(float deltaTime);
  // The hand was let go: progress falls back to the last whole step, kept only when strictly above one step.
  void Reset();

  engine::Handle<engine::SceneObject> taskTarget;
  float value = 0;
  bool isComplete = false;
  // The last completion counts as one of the night's tasks.
  bool isDailyTask = false;

 private:
  // The kind comes from the name of the task object's parent, e.g. "grafiti(Clone)" gives grafiti.
  std::string kind;
  float processDelta = 0;

 public:
  // Steps of progress, 1 to 3.
  std::int32_t reqcuiredPhase = 0;

 private:
  void Complete();
  bool Fades() const { return kind == "grafiti" || kind == "faceDirt"; }

  engine::Handle<engine::Outline> outlineHighlight;
  engine::Handle<engine::SpriteRenderer> taskSpriteRender;
};

}  // namespace game
