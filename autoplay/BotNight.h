#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "autoplay/BotTargets.h"
#include "autoplay/BotWalker.h"
#include "engine/scene/Handle.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace autoplay {

class BotFingers;
struct BotView;

// Plays one night: for each task it reads the paper map, picks the nearest part still to do, finds a place to
// stand by it, walks there, faces it and holds the hand button until the part is done; with five tasks done
// it walks to the goal. It re-plans when stuck and gives up on a task it cannot get at, saying so: every
// decision is one "bot: " line in the log.
class BotNight {
 public:
  // A place to stand is dropped after this many stalls, or this long without getting to work.
  static constexpr int kStallsPerPlace = 4;
  static constexpr double kSecondsPerPlace = 60;
  // Facing a part this long without the hand showing: step closer, at most kStepsCloser times per place.
  static constexpr double kHandWait = 0.75;
  static constexpr int kStepsCloser = 2;
  static constexpr double kStepCloserSeconds = 0.25;
  // How long the paper map is looked at when a new task comes up.
  static constexpr double kMapSeconds = 1.5;
  // Aim this close, in degrees, before pressing the hand.
  static constexpr float kAimTolerance = 3;

  explicit BotNight(std::uint32_t seed) : walker_(seed) {}
  void Act(const engine::Scene& scene, BotFingers& fingers, double now, float dt);

 private:
  enum class Phase { Wait, ReadMap, Walk, BackUp, Aim, StepCloser, Work, ToGoal, GaveUp };

  void NewTask(const BotView& view, engine::SceneObject* root, BotFingers& fingers, double now);
  void ReadMap(const BotView& view, BotFingers& fingers, double now);
  void CloseMap(const BotView& view, BotFingers& fingers, double now);
  void ChoosePart(const BotView& view, double now);
  // Plans to the next place to stand; gives up on the task when none is left.
  void NextPlace(const BotView& view, double now);
  void Walk(const BotView& view, BotFingers& fingers, double now, float dt);
  void Aim(const BotView& view, BotFingers& fingers, double now, float dt);
  void Work(const BotView& view, BotFingers& fingers, double now, float dt);
  void GoToGoal(const BotView& view, BotFingers& fingers, double now, float dt);
  void Stuck(const BotView& view, double now);
  void GiveUp(const std::string& why);
  void ReportCount(const BotView& view);
  std::string TaskName() const;

  BotWalker walker_;
  Phase phase_ = Phase::Wait;
  engine::Handle<engine::SceneObject> task_;
  std::string kind_;
  int taskOrdinal_ = 0;
  TaskPart part_;
  std::vector<engine::Vec3> places_;
  std::size_t place_ = 0;
  int stalls_ = 0;
  int stepsCloser_ = 0;
  double placeSince_ = 0;
  double phaseSince_ = 0;
  double handMissingSince_ = -1;
  bool mapTapped_ = false;
  double lastMapTap_ = -1;
  bool partChosen_ = false;
  int counted_ = 0;
  bool goalPlanned_ = false;
  engine::Vec3 goalFloor_{0};
};

}  // namespace autoplay
