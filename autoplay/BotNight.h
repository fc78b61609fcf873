#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "autoplay/BotDarkRoute.h"
#include "autoplay/BotDeadEnds.h"
#include "autoplay/BotSearch.h"
#include "autoplay/BotSenses.h"
#include "autoplay/BotSkill.h"
#include "autoplay/BotTargets.h"
#include "autoplay/BotThreats.h"
#include "autoplay/BotWalker.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/scene/Handle.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace autoplay {

class BotFingers;
struct BotView;

// Plays one night: for each task it reads the paper map and searches the ring it shows until it sees the task
// (an expert knows the place), picks the nearest part still to do, finds a place to stand by it, walks there, faces it
// and holds the hand button until the part is done; with five tasks done it walks to the goal. The story's targets come
// before the tasks: the places it leads to, and the props it asks to work (the cracked window, the replacement glass,
// the paper charm). Threats come before both: in the trap field it feels its way to the goal, it looks away from the
// hanged figure, runs from whoever chases it, slips away from a strange guy coming its way, and keeps clear of the
// skinny. It re-plans when stuck and gives up on a task it cannot get at, saying so: every decision is one "bot: " line
// in the log.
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
  // Looking round from a place of the search: four quarter turns, within this long.
  static constexpr double kLookRoundSeconds = 3;
  // The whole ring searched this often without a sight of the task: the bot goes by where the task is.
  static constexpr int kSearchPasses = 3;
  // The map is tried this often for a ring before the bot goes by where the task is.
  static constexpr int kMapTries = 5;
  // A task given up on is tried again after this long.
  static constexpr double kRetryGivenUp = 20;

  explicit BotNight(std::uint32_t seed, BotSkill skill = {})
      : walker_(seed), senses_(skill), search_(seed, skill), knowsTaskPlaces_(skill.knowsTaskPlaces) {}
  void Act(const engine::Scene& scene, BotFingers& fingers, double now, float dt);

 private:
  // Running away: a new way is chosen this often, or when the old one ends.
  static constexpr double kFleeReplan = 1.5;
  // A run that gains less than this on the pursuer, or is shorter, is not taken.
  static constexpr float kFleeShortest = 8;
  // A strange guy on his round this near, in sight and coming this way, is slipped away from.
  static constexpr float kWaryDistance = 20;
  // What a way to another storey costs, and what a place out of the pursuer's sight gains, in metres of lead.
  static constexpr float kStairsCost = 20;
  static constexpr float kHiddenBonus = 8;
  // A strange guy this near is kept away from, whether he sees the player or not.
  static constexpr float kPersonalSpace = 7;
  // Slipping away this long, give or take a calm spell, is enough for a while.
  static constexpr float kWaryBudget = 25;
  // A pursuer farther than this (one caught on the way) is out of earshot: the night goes on.
  static constexpr float kChaseHeard = 45;
  static constexpr double kStillSeconds = 3;
  // Places to stand this near the skinny are left alone.
  static constexpr float kSkinnyClearance = 2.2f;

  enum class Phase { Wait, ReadMap, Search, LookRound, Walk, BackUp, Aim, StepCloser, Work, ToGoal, ToPoint, GaveUp };

  void NewTask(const BotView& view, engine::SceneObject* root, BotFingers& fingers, double now);
  void ReadMap(const BotView& view, BotFingers& fingers, double now);
  void CloseMap(const BotView& view, BotFingers& fingers, double now);
  // Searching the map's ring: true while the search takes the frame; false once a part of the task is in view.
  bool Search(const BotView& view, BotFingers& fingers, double now, float dt);
  bool NextSearchPlace(const BotView& view, double now);
  void LookRound(const BotView& view, BotFingers& fingers, double now, float dt);
  // A newer ring than the one read shows on the map by now.
  bool RingDue(double now) const;
  void ChoosePart(const BotView& view, double now);
  // Plans to the next place to stand; gives up on the task when none is left.
  void NextPlace(const BotView& view, double now);
  void Walk(const BotView& view, BotFingers& fingers, double now, float dt);
  void Aim(const BotView& view, BotFingers& fingers, double now, float dt);
  void Work(const BotView& view, BotFingers& fingers, double now, float dt);
  void GoToGoal(const BotView& view, BotFingers& fingers, double now, float dt);
  void Stuck(const BotView& view, double now);
  void GiveUp(const std::string& why, double now);
  // The threats, before anything else: true while one of them takes the whole frame.
  bool FaceThreats(const BotView& view, const BotThreats& threats, BotFingers& fingers, double now, float dt);
  void WalkTrapField(const BotView& view, const BotThreats& threats, BotFingers& fingers, double now, float dt);
  void LookAway(const BotView& view, const engine::SceneObject& figure, BotFingers& fingers, float dt);
  void RunAway(const BotView& view, const std::vector<BotThreats::Figure>& from, BotFingers& fingers, double now,
               float dt);
  bool PlanFlight(const BotView& view, const std::vector<BotThreats::Figure>& from, double now);
  // The shortest of the pursuers' ways to a place on the mesh.
  float PursuersWay(const engine::NavMeshWorld& nav, const std::vector<engine::NavMeshWorld::Placed>& pursuers,
                    const engine::NavMeshWorld::Placed& to) const;
  // Back to the night's work after a threat: the way is planned again from where the player now stands.
  void Resume(const BotView& view, double now);
  // The story's prop the player is asked to work now, if any.
  engine::SceneObject* StoryProp(const BotView& view) const;
  void WalkToStoryPoint(const BotView& view, BotFingers& fingers, double now, float dt);
  bool NearSkinny(const engine::Vec3& point) const;
  bool StandsStill(const BotThreats::Figure& figure, double now);
  // The light has died and the player stands in the trap field (not while the light only flickers).
  bool InTrapField(const BotView& view, const BotThreats& threats) const;
  bool InOpenSight(const BotView& view, const BotThreats::Figure& guy) const;
  // Nothing stands between eyes over `from` and a body standing on `floor`.
  bool InOpenSightOf(const BotView& view, const engine::Vec3& from, const engine::Vec3& floor) const;
  void ReportCount(const BotView& view);
  // A step of the search a player makes too, for the event file: the task first seen, a place of the search
  // reached.
  void TellSearch(const BotView& view, std::string_view event, const engine::Vec3& place) const;
  std::string TaskName() const;

  BotWalker walker_;
  BotSenses senses_;
  BotSearch search_;
  const bool knowsTaskPlaces_;
  // The task has been seen (or its place is known); the ring read (1 to 3) and when the task came up.
  bool found_ = false;
  int ringsRead_ = 0;
  double shownAt_ = 0;
  int searchPasses_ = 0;
  int mapTries_ = 0;
  std::optional<engine::Vec3> searchAt_;
  int lookStep_ = 0;
  engine::Vec3 lookFrom_{0, 0, 1};
  // The storey of the last task done tonight.
  int lastStorey_ = -1;
  // What the senses told this frame.
  BotThreats known_;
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
  // What the threats have the bot doing; Calm while it plays the night.
  enum class Threat { Calm, Trapped, Hanged, Chased, Wary };
  Threat threat_ = Threat::Calm;
  double threatSince_ = 0;
  double flightPlanned_ = -1;
  double waryUntil_ = -1;
  float waryTotal_ = 0;
  std::map<std::string, std::pair<engine::Vec3, double>>
      lastMoved_;  // slipping away is given up till then, when it kept the work from going on too long
  BotDarkRoute dark_;
  int trapRun_ = -1;
  bool darkStuckSaid_ = false;
  double darkSince_ = 0;
  engine::Vec3 darkFrom_{0};
  bool pointPlanned_ = false;
  engine::Vec3 pointPlannedFor_{0};
  engine::Vec3 skinny_{0};
  bool skinnyThere_ = false;
  std::vector<engine::NavMeshWorld::Placed> patrolPlaced_;  // the night's patrol points, put on the mesh
  // The school's dead ends, from its navigation mesh.
  std::shared_ptr<const BotDeadEnds> deadEnds_;
};

}  // namespace autoplay
