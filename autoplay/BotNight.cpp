#include "autoplay/BotNight.h"

#include <limits>

#include "autoplay/BotFingers.h"
#include "autoplay/BotView.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/render/Outline.h"
#include "engine/scene/Scene.h"
#include "game/night/LevelManager.h"

namespace autoplay {

namespace {

void Say(const std::string& line) { engine::Log::Write("bot: " + line); }

std::string Where(const engine::Vec3& p) {
  return "(" + engine::FormatFixed(p.x, 1) + ", " + engine::FormatFixed(p.y, 1) + ", " + engine::FormatFixed(p.z, 1) +
         ")";
}

std::string Metres(float metres) { return engine::FormatFixed(metres, 1) + " m"; }

// Holding the hand longer than any task takes means the work is not going on.
constexpr double kLongestWork = 12;
// A tap on the map button shows on the next frame; do not tap twice before it has.
constexpr double kMapTapGap = 0.3;

}  // namespace

std::string BotNight::TaskName() const { return "task " + std::to_string(taskOrdinal_) + " (" + kind_ + ")"; }

void BotNight::Act(const engine::Scene& scene, BotFingers& fingers, double now, float dt) {
  const auto seen = BotView::Of(scene);
  if (!seen) {
    fingers.LiftControls();
    return;
  }
  const BotView& view = *seen;
  walker_.Observe(view, now);
  game::LevelManager& director = *view.director;
  if (director.taskNumber < 0) {
    // The clear sequence: nothing to do until its button shows.
    if (phase_ != Phase::Wait) Say("at the goal");
    phase_ = Phase::Wait;
    fingers.LiftControls();
    return;
  }
  ReportCount(view);
  if (view.GoalOpen()) {
    GoToGoal(view, fingers, now, dt);
    return;
  }
  engine::SceneObject* root = director.todaysTask.empty() ? nullptr : director.todaysTask.back().Get();
  if (root != task_.Get() || (!root && phase_ != Phase::Wait)) NewTask(view, root, fingers, now);
  if (!root) return;
  if (phase_ == Phase::ReadMap) {
    ReadMap(view, fingers, now);
    return;
  }
  if (view.MapOpen()) {
    // Opened some other way: the view cannot turn while it is open.
    fingers.LiftControls();
    CloseMap(view, fingers, now);
    return;
  }
  if (phase_ == Phase::GaveUp) {
    fingers.LiftControls();
    return;
  }
  if (!part_.object || !BotTargets::IsOpen(*part_.object)) {
    fingers.Release();
    ChoosePart(view, now);
    if (phase_ == Phase::Wait) {
      fingers.LiftControls();
      return;
    }
  }
  switch (phase_) {
    case Phase::Walk:
      Walk(view, fingers, now, dt);
      break;
    case Phase::BackUp:
      if (!walker_.BackingUp(view, fingers, now)) {
        if (stalls_ >= kStallsPerPlace) {
          Say("cannot get to this place; trying another");
          NextPlace(view, now);
        } else if (place_ > 0 && walker_.PlanTo(view, places_[place_ - 1], now)) {
          phase_ = Phase::Walk;
        } else {
          NextPlace(view, now);
        }
      }
      break;
    case Phase::Aim:
      Aim(view, fingers, now, dt);
      break;
    case Phase::StepCloser:
      walker_.Head(view, fingers, part_.centre, dt);
      if (now - phaseSince_ >= kStepCloserSeconds) {
        phase_ = Phase::Aim;
        handMissingSince_ = -1;
      }
      break;
    case Phase::Work:
      Work(view, fingers, now, dt);
      break;
    default:
      fingers.LiftControls();
      break;
  }
}

void BotNight::ReportCount(const BotView& view) {
  const int count = view.director->taskNumber;
  if (count > counted_)
    Say("task done (" + std::to_string(count) + "/" + std::to_string(game::LevelManager::kTasksPerNight) + ")");
  counted_ = count;
}

void BotNight::NewTask(const BotView& view, engine::SceneObject* root, BotFingers& fingers, double now) {
  task_ = root;
  part_ = TaskPart{};
  partChosen_ = false;
  fingers.LiftControls();
  if (!root) {
    phase_ = Phase::Wait;
    return;
  }
  taskOrdinal_ = static_cast<int>(view.director->todaysTask.size());
  kind_ = BotTargets::KindOf(*root);
  Say("new " + TaskName());
  phase_ = Phase::ReadMap;
  mapTapped_ = false;
  phaseSince_ = now;
}

void BotNight::ReadMap(const BotView& view, BotFingers& fingers, double now) {
  // Standing still while the map is up: the view cannot turn then anyway.
  fingers.LiftControls();
  if (!mapTapped_) {
    if (view.MapOpen()) {
      mapTapped_ = true;
      phaseSince_ = now;
    } else if (view.mapButton && fingers.Tap(*view.scene, *view.mapButton)) {
      Say("opening the map");
      mapTapped_ = true;
      phaseSince_ = now;
      lastMapTap_ = now;
    } else if (now - phaseSince_ > 2) {
      // No map to be had: go by what is known.
      phase_ = Phase::Wait;
    }
    return;
  }
  if (now - phaseSince_ < kMapSeconds) return;
  if (!view.MapOpen()) {
    phase_ = Phase::Wait;
    return;
  }
  CloseMap(view, fingers, now);
}

void BotNight::CloseMap(const BotView& view, BotFingers& fingers, double now) {
  if (!view.mapButton || now - lastMapTap_ < kMapTapGap) return;
  if (fingers.Tap(*view.scene, *view.mapButton)) {
    Say("closing the map");
    lastMapTap_ = now;
  }
}

void BotNight::ChoosePart(const BotView& view, double now) {
  const std::vector<TaskPart> parts = BotTargets::OpenParts(*task_);
  if (parts.empty()) {
    // Tonight's last task is done and nothing new has come: say so once, for whoever reads a stalled run.
    if (phase_ != Phase::Wait) Say("nothing left to do on " + TaskName() + "; waiting for what comes next");
    part_ = TaskPart{};
    phase_ = Phase::Wait;
    return;
  }
  if (partChosen_ && view.director->taskNumber == counted_) {
    Say("part of " + TaskName() + " done, " + std::to_string(parts.size()) + " to go");
  }
  float nearest = std::numeric_limits<float>::max();
  for (const TaskPart& candidate : parts) {
    const float d = glm::distance(candidate.centre, view.feet);
    if (d < nearest) {
      nearest = d;
      part_ = candidate;
    }
  }
  partChosen_ = true;
  places_ = BotTargets::StandPoints(*view.nav, part_, view.EyeHeight(), parts);
  place_ = 0;
  NextPlace(view, now);
}

void BotNight::NextPlace(const BotView& view, double now) {
  const bool first = place_ == 0;
  while (place_ < places_.size()) {
    const engine::Vec3 stand = places_[place_++];
    if (!walker_.PlanTo(view, stand, now)) continue;
    if (first) {
      Say("walking to " + TaskName() + " at " + Where(part_.centre) + ", " + Metres(walker_.RouteLength()));
    } else {
      Say("another place by " + TaskName() + ", " + Metres(walker_.RouteLength()));
    }
    phase_ = Phase::Walk;
    placeSince_ = now;
    phaseSince_ = now;
    stalls_ = 0;
    stepsCloser_ = 0;
    return;
  }
  GiveUp(places_.empty() ? "nowhere on the mesh to stand by it" : "no way to any place by it");
}

void BotNight::Walk(const BotView& view, BotFingers& fingers, double now, float dt) {
  if (now - placeSince_ > kSecondsPerPlace) {
    Say("too long on the way to " + TaskName() + "; trying another place");
    NextPlace(view, now);
    return;
  }
  // Passing close by with the hand already shown: work it from here.
  const bool inReach = view.HandShown() && glm::distance(view.eye, part_.centre) < BotTargets::kFarthestLook;
  switch (inReach ? BotWalker::Step::Arrived : walker_.Walk(view, fingers, now, dt)) {
    case BotWalker::Step::Arrived:
      if (view.stick) fingers.Stick(*view.scene, *view.stick, engine::Vec2(0));
      phase_ = Phase::Aim;
      phaseSince_ = now;
      handMissingSince_ = -1;
      break;
    case BotWalker::Step::Stalled:
      Stuck(view, now);
      break;
    case BotWalker::Step::Going:
      break;
  }
}

void BotNight::Stuck(const BotView& view, double now) {
  // Caught on a part of the task itself: doing that part first clears it away.
  const std::vector<TaskPart> parts =
      task_ && !view.GoalOpen() ? BotTargets::OpenParts(*task_) : std::vector<TaskPart>{};
  for (const TaskPart& other : parts) {
    if (glm::distance(view.eye, other.centre) < BotTargets::kFarthestLook) {
      Say(other.object == part_.object ? "stuck, but near enough to work it from here"
                                       : "stuck by another part of " + TaskName() + "; working that one first");
      part_ = other;
      places_.clear();
      place_ = 0;
      phase_ = Phase::Aim;
      phaseSince_ = now;
      handMissingSince_ = -1;
      stepsCloser_ = kStepsCloser;
      return;
    }
  }
  ++stalls_;
  Say("stuck at " + Where(view.feet) + ", re-planning");
  walker_.StartBackingUp(view, now);
  phase_ = Phase::BackUp;
}

void BotNight::Aim(const BotView& view, BotFingers& fingers, double now, float dt) {
  const bool facing = walker_.Face(view, fingers, part_.centre, dt, kAimTolerance);
  if (view.HandShown() && (facing || now - phaseSince_ > 0.5)) {
    if (view.hand && fingers.Hold(*view.scene, *view.hand)) {
      Say("holding the hand");
      phase_ = Phase::Work;
      phaseSince_ = now;
    }
    return;
  }
  if (!facing) {
    handMissingSince_ = -1;
    return;
  }
  if (handMissingSince_ < 0) handMissingSince_ = now;
  if (now - handMissingSince_ < kHandWait) return;
  if (stepsCloser_ < kStepsCloser) {
    ++stepsCloser_;
    Say("no hand here; stepping closer");
    phase_ = Phase::StepCloser;
    phaseSince_ = now;
  } else if (places_.empty()) {
    Say("no hand from here; looking for a place to stand");
    ChoosePart(view, now);
  } else {
    Say("no hand from here; trying another place");
    NextPlace(view, now);
  }
}

void BotNight::Work(const BotView& view, BotFingers& fingers, double now, float dt) {
  walker_.Face(view, fingers, part_.centre, dt, kAimTolerance);
  const double held = now - phaseSince_;
  // The ring shows from the frame after the press; it goes when the work stops.
  const bool stopped = !view.HandShown() || (held > 0.1 && !view.Working());
  if (!stopped && held < kLongestWork) return;
  fingers.Release();
  if (BotTargets::IsOpen(*part_.object)) {
    Say("the work stopped before the end; aiming again");
    phase_ = Phase::Aim;
    phaseSince_ = now;
    handMissingSince_ = -1;
  }
}

void BotNight::GoToGoal(const BotView& view, BotFingers& fingers, double now, float dt) {
  const engine::Vec3 goal = view.director->goal->Object().Position();
  if (!goalPlanned_) {
    goalPlanned_ = true;
    fingers.Release();
    engine::Vec3 floor = goal;
    BotTargets::FloorUnder(*view.nav, goal + engine::Vec3(0, 1, 0), floor);
    goalFloor_ = floor;
    if (walker_.PlanTo(view, floor, now)) {
      Say("to the goal at " + Where(goal) + ", " + Metres(walker_.RouteLength()));
    } else {
      Say("no way to the goal on the mesh; heading straight for it");
    }
    phase_ = Phase::ToGoal;
  }
  if (phase_ == Phase::BackUp) {
    if (!walker_.BackingUp(view, fingers, now)) {
      walker_.PlanTo(view, goalFloor_, now);
      phase_ = Phase::ToGoal;
    }
    return;
  }
  switch (walker_.Walk(view, fingers, now, dt)) {
    case BotWalker::Step::Arrived:
      // The goal lies past the mesh's edge: the last steps go straight at it.
      walker_.Head(view, fingers, goal, dt);
      break;
    case BotWalker::Step::Stalled:
      Stuck(view, now);
      break;
    case BotWalker::Step::Going:
      break;
  }
}

void BotNight::GiveUp(const std::string& why) {
  Say("giving up on " + TaskName() + ": " + why);
  phase_ = Phase::GaveUp;
}

}  // namespace autoplay
