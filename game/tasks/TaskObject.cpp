/*
 * Tracks work on one task object from first touch to its finished look. Set aims the record and
 * derives the kind from the parent's name, which selects speed and step count from a table.
 * Process then adds progress each frame and, at full value, calls Complete, which changes the
 * scene in the way that kind needs and decides whether the work counts for the night. Reset rounds
 * unfinished progress down to a step when the hand lets go.
 */
#include "game/tasks/TaskObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Text.h"
#include "engine/physics/BoxCollider.h"
#include "game/GameLayers.h"
#include "game/hud/OutlineExt.h"
#include "game/hud/SpriteRendererExt.h"

namespace game {

namespace {

struct KindSetup {
  const char* kind;
  // Share of the whole 0 to 1 progress gained per second; 0.2 takes 5 seconds.
  float processDelta;
  // Number of equal steps Reset can fall back to; with 1, letting go loses everything.
  std::int32_t reqcuiredPhase;
  // Whether Set fetches the sprite renderer and outline that Process fades.
  bool capturesVisuals;
};

// Time to finish is 1 / processDelta seconds of uninterrupted work.
constexpr KindSetup kKinds[] = {
    {"rocker", 0.2f, 3, false},  {"grafiti", 0.3f, 2, true},    {"distribution", 0.2f, 3, false},
    {"trash", 1.0f, 1, false},   {"newWindow", 1.0f, 1, false}, {"crackedWindow", 0.5f, 2, false},
    {"huda", 0.3f, 1, false},    {"faceDirt", 0.3f, 2, true},   {"strawDoll", 0.2f, 3, false},
    {"handDirt", 0.3f, 2, true},
};

void SetActive(engine::SceneObject* object, bool active) {
  if (object) object->SetActive(active);
}

void SetOpacity(engine::SpriteRenderer* renderer, engine::Outline* outline, float alpha) {
  if (renderer) SpriteRendererExt::SetOpacity(*renderer, alpha);
  if (outline) OutlineExt::SetOpacity(*outline, alpha);
}

}  // namespace

void TaskObject::Set(engine::SceneObject& taskObject) {
  if (taskTarget == &taskObject) return;
  taskTarget = taskObject;
  value = 0;
  // isDailyTask is left alone, so it keeps telling of the last completion until the next one.
  isComplete = false;

  const engine::SceneObject* parent = taskObject.Parent();
  // Keeps the first run of characters that are not digits, brackets or spaces and cuts what
  // follows: "newWindow (3)" becomes "newWindow". Without a parent the kind is empty and matches
  // no table entry.
  kind = engine::RegexReplace(parent ? parent->Name() : std::string(), R"(([^\d\(\)\s]+).*)", "$1");
  // An unknown name keeps the previous target's rate and steps.
  const auto setup = std::find_if(std::begin(kKinds), std::end(kKinds),
                                  [this](const KindSetup& candidate) { return kind == candidate.kind; });
  if (setup == std::end(kKinds)) return;
  processDelta = setup->processDelta;
  reqcuiredPhase = setup->reqcuiredPhase;
  if (setup->capturesVisuals) {
    taskSpriteRender = taskObject.GetComponent<engine::SpriteRenderer>();
    outlineHighlight = taskObject.GetComponent<engine::Outline>();
  }
}

void TaskObject::Process(float deltaTime) {
  value = std::min(1.0f, value + processDelta * deltaTime);
  // Graffiti and dirt fade away while they are cleaned.
  if (Fades()) SetOpacity(taskSpriteRender.Get(), outlineHighlight.Get(), 1 - value);
  // The exact comparison holds because std::min returns 1.0f itself once the sum reaches or passes
  // it.
  if (value == 1) Complete();
}

void TaskObject::Complete() {
  isComplete = true;
  // Counts by default; the trash and newWindow branches take it back.
  isDailyTask = true;
  engine::SceneObject* target = taskTarget.Get();
  // If the target is gone, the task still stands as complete and counted, with nothing left to
  // change in the scene.
  if (!target) return;
  engine::SceneObject* parent = target->Parent();
  const auto parentChild = [parent](const std::string& name) { return parent ? parent->Find(name) : nullptr; };

  if (kind == "rocker") {
    target->SetActive(false);
    SetActive(parentChild("normal"), true);
  } else if (kind == "distribution") {
    // Stays visible, but the reach test no longer sees it.
    SetActive(target->Find("spark"), false);
    if (auto* outline = target->GetComponent<engine::Outline>()) outline->SetEnabled(false);
    target->SetLayer(GameLayers::kDefault);
  } else if (kind == "trash") {
    target->SetActive(false);
    // The piece's twin in the bin is switched on before the check below, so the last piece finds
    // all three active. For target "2" that is "2_in"; while "1_in" or "3_in" is still off, the
    // piece does not count.
    SetActive(parentChild(target->Name() + "_in"), true);
    // Only the piece that completes the bin counts.
    for (const char* piece : {"1_in", "2_in", "3_in"}) {
      const engine::SceneObject* inBin = parentChild(piece);
      if (!inBin || !inBin->ActiveSelf()) isDailyTask = false;
    }
  } else if (kind == "newWindow") {
    target->SetActive(false);
    isDailyTask = false;
  } else if (kind == "crackedWindow") {
    SetActive(parentChild("windowCover"), false);
    // The window object itself stays active; only its cover, collider and outline are switched
    // off.
    if (auto* collider = target->GetComponent<engine::BoxCollider>()) collider->SetEnabled(false);
    if (auto* outline = target->GetComponent<engine::Outline>()) outline->SetEnabled(false);
  } else {
    // Kinds without a branch of their own simply vanish, as does a kind the table does not know.
    target->SetActive(false);
  }
}

void TaskObject::Reset() {
  if (Fades()) {
    if (engine::SceneObject* target = taskTarget.Get()) {
      SetOpacity(target->GetComponent<engine::SpriteRenderer>(), target->GetComponent<engine::Outline>(), 1);
    }
  }
  // With no kind known yet there are no steps to fall back to.
  if (reqcuiredPhase <= 0) {
    value = 0;
    return;
  }
  const float step = 1.0f / static_cast<float>(reqcuiredPhase);
  // With 3 steps a value of 0.8 falls to 2/3, and 0.2 falls to 0.
  value = value > step ? step * std::floor(value / step) : 0;
}

}  // namespace game
