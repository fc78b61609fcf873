/*
 * Plays one night for the bot, frame by frame: Act takes a view of the scene, lets the walker and
 * the senses observe it, and then hands the frame to the first concern that claims it. Threats
 * come first, then the open goal, then the story's places and props, then the current task. A task
 * runs through phase_: read the map, search the ring until a part is seen, walk to a standing
 * place, aim, hold the hand and work. phase_ and the time marks beside it carry the state between
 * frames, and each handler changes them for the next one. A flight from a threat overwrites the
 * walker's route, so Resume drops the old plans once it is calm again.
 */
#include "autoplay/BotNight.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "autoplay/BotFingers.h"
#include "autoplay/BotView.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Outline.h"
#include "engine/scene/Scene.h"
#include "game/night/LevelManager.h"
#include "game/progress/GameEvents.h"
#include "game/tasks/Map.h"
#include "game/threats/EnemyScript.h"
#include "game/threats/Trapper.h"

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
// A pursuer runs at about this share of the player's pace: a place is safe to run to when the player gets there
// first by this much.
constexpr float kPursuerPace = 0.85f;
// In metres, on top of the pace share. A step 20 m along the way needs every pursuer at least 20 *
// 0.85 + 1.5 = 18.5 m from it; a step 2 m along needs 3.2 m.
constexpr float kFleeLead = 1.5f;

// Height is left out, so a point on the storey above counts as near; callers that care about
// storeys compare y themselves.
float FlatDistance(const engine::Vec3& a, const engine::Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Which of the map's three rings shows this long after the task came up (with a moment for the fade).
int RingPhase(double sinceShown) {
  // Seconds added to each closure time, so that a ring still fading in is not read. The later
  // closure is tested first, because a time past the second is also past the first.
  constexpr double kFade = 2;
  if (sinceShown > game::Map::secondMapClosure + kFade) return 3;
  if (sinceShown > game::Map::firstMapClosure + kFade) return 2;
  return 1;
}

// Zero for a path of fewer than two corners.
float PathLength(const std::vector<engine::Vec3>& corners) {
  float length = 0;
  for (std::size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
  return length;
}

// The point this far along the path.
engine::Vec3 Along(const std::vector<engine::Vec3>& corners, float distance) {
  // With corners at 0, 4 and 10 m, a distance of 6 uses up the first piece and leaves 2 of the
  // second's 6, a third of the way along it. Pieces without length are passed over, since the
  // division needs a length above zero. A distance beyond the end gives the last corner, so the
  // path must have at least one.
  for (std::size_t i = 1; i < corners.size(); ++i) {
    const float piece = glm::distance(corners[i - 1], corners[i]);
    if (distance <= piece && piece > 0) return corners[i - 1] + (corners[i] - corners[i - 1]) * (distance / piece);
    distance -= piece;
  }
  return corners.back();
}

}  // namespace

// Sent when a part of the task is first seen and when a place of the search is reached; kind_ is
// the one NewTask stored.
void BotNight::TellSearch(const BotView& view, std::string_view event, const engine::Vec3& place) const {
  game::GameEvents::Emit(*view.director, event, [&] {
    return game::GameEvents::Fields{
        {"taskNumber", view.director->taskNumber}, {"kind", kind_}, {"place", {place.x, place.y, place.z}}};
  });
}

// The number is the length of the day's task list when NewTask ran, not the count of tasks done; a
// story prop taken up goes by the number of the list's latest task.
std::string BotNight::TaskName() const { return "task " + std::to_string(taskOrdinal_) + " (" + kind_ + ")"; }

// One frame of the night. The early returns set the priority: whatever returns first owns the
// fingers for this frame, and the phase of the work below it stays as it was, to be taken up
// later.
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
    // Set at once so that the message above is said a single time; the next frames find the phase
    // already at Wait.
    phase_ = Phase::Wait;
    fingers.LiftControls();
    return;
  }
  // Must come before NewTask, which clears part_: the storey of the finished task is read from the
  // part last worked on.
  ReportCount(view);
  known_ = senses_.Sense(view, BotThreats::Of(scene, director), now);
  const BotThreats& threats = known_;
  // skinny_ keeps its last position when the figure is gone; NearSkinny asks skinnyThere_ first,
  // so the old position has no effect.
  skinnyThere_ = threats.skinny != nullptr;
  if (threats.skinny) skinny_ = threats.skinny->Position();
  // While this returns true the task's phase is left untouched, which is what lets Resume decide
  // where to go on.
  if (FaceThreats(view, threats, fingers, now, dt)) return;
  if (view.GoalOpen()) {
    GoToGoal(view, fingers, now, dt);
    return;
  }
  // The story first: the places it leads to, then its props; the cracked window, once it can be mended, before
  // the place beside it where the strange guy waits.
  engine::SceneObject* prop = StoryProp(view);
  const bool windowOpen = prop && prop->Name() == "crackedWindow";
  if (director.isNextEventPosActive && !windowOpen) {
    WalkToStoryPoint(view, fingers, now, dt);
    return;
  }
  // No story place is being walked to now, so the next one is planned afresh even if it is the
  // same point.
  pointPlanned_ = false;
  // An open story prop goes before the day's list, and of the list only the latest entry is worked
  // on.
  engine::SceneObject* root = prop ? prop : director.todaysTask.empty() ? nullptr : director.todaysTask.back().Get();
  // A changed root starts over, and so does the same task after a walk to a story place, since
  // that walk clears task_. With no root, the second test resets once and then stays quiet in
  // Wait.
  if (root != task_.Get() || (!root && phase_ != Phase::Wait)) NewTask(view, root, fingers, now);
  if (!root) return;
  // Has to be tested before the open map is closed below, because in this phase the map is meant
  // to be open.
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
    // Standing about for good would end nothing: from here, after a while, the task is tried again.
    if (now - phaseSince_ < kRetryGivenUp) return;
    Say("trying " + TaskName() + " again");
    // Cleared so that ChoosePart does not report a part as done when the task is merely tried
    // again.
    partChosen_ = false;
    ChoosePart(view, now);
    return;
  }
  // Search returns true while it has used the frame. It returns false once found_ is set, and the
  // same frame then goes on to choose a part.
  if (!found_ && Search(view, fingers, now, dt)) return;
  // Reached with an empty part after a search or a new task, and with a closed one after its work
  // is done. The hand is let go before another part is chosen.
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
        // place_ already points past the place being walked to, so that one is places_[place_ -
        // 1]. It is tried again until it has stalled kStallsPerPlace times; after that, or when no
        // route to it is left, the next takes its turn.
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
      // Goes straight at the part without a route for a fixed time. Aim then starts its wait for
      // the hand anew, so each step closer gets the full kHandWait.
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

// Runs each frame, but speaks only when the count rises. A count that falls is simply taken over,
// so that the next rise is noticed again.
void BotNight::ReportCount(const BotView& view) {
  const int count = view.director->taskNumber;
  if (count > counted_) {
    Say("task done (" + std::to_string(count) + "/" + std::to_string(game::LevelManager::kTasksPerNight) + ")");
    if (part_.object) lastStorey_ = BotSearch::StoreyOf(part_.centre.y);
  }
  counted_ = count;
}

// Resets what belongs to one task. Search, map and ring counters all start at zero here, so a
// budget used up on one task does not shorten the next one's.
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
  kind_ = game::GameEvents::TaskKind(*root);
  Say("new " + TaskName());
  // With the places known beforehand the search is skipped, though the map is still opened and
  // closed; ReadMap then reads no ring.
  found_ = knowsTaskPlaces_;
  search_.Forget();
  searchAt_.reset();
  // Zero lies below the lowest phase RingPhase gives, so a ring is due straight away.
  ringsRead_ = 0;
  searchPasses_ = 0;
  mapTries_ = 0;
  // The clock for the map's rings: RingPhase is asked how long it is since this moment.
  shownAt_ = now;
  phase_ = Phase::ReadMap;
  mapTapped_ = false;
  phaseSince_ = now;
}

// Works in two stages: first the map is got open, then it is left up for kMapSeconds, read and
// closed. The phase is left through Wait once the map is seen closed; from there Act goes on to
// Search or ChoosePart.
void BotNight::ReadMap(const BotView& view, BotFingers& fingers, double now) {
  // Standing still while the map is up: the view cannot turn then anyway.
  fingers.LiftControls();
  if (!mapTapped_) {
    if (view.MapOpen()) {
      // Already open, so no tap: the same button closes it.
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
  // Either the closing tap has taken effect or the map never came up. In the second case no ring
  // is planned, and Search sends the bot back here a limited number of times.
  if (!view.MapOpen()) {
    phase_ = Phase::Wait;
    return;
  }
  // This line is passed every frame until the map is closed; the comparison keeps a ring already
  // read from being planned again, which would throw the search's progress away.
  if (!found_ && ringsRead_ < RingPhase(now - shownAt_)) {
    if (const auto ring = BotSearch::ShownRing(view)) {
      ringsRead_ = RingPhase(now - shownAt_);
      search_.Plan(view, *ring, lastStorey_);
      searchAt_.reset();
      const BotSearch::Ring& read = search_.Read();
      Say("the ring on the map: round (" + engine::FormatFixed(read.centre.x, 1) + ", " +
          engine::FormatFixed(read.centre.y, 1) + "), " + Metres(read.radius.x) + " across half");
    }
  }
  CloseMap(view, fingers, now);
}

// Having read ring 1, this turns true when the second ring has had time to show. A first reading
// made in phase 3 stores 3, and nothing is due after that.
bool BotNight::RingDue(double now) const { return ringsRead_ < RingPhase(now - shownAt_); }

// True means the frame was spent searching. False comes with found_ set, either by sight or
// because the search was given up and the task's real position is used instead.
bool BotNight::Search(const BotView& view, BotFingers& fingers, double now, float dt) {
  // Looked for in every frame of the search, on the way and while turning or backing up too, so a
  // part glimpsed in passing ends it at once.
  for (const TaskPart& part : BotTargets::OpenParts(*task_)) {
    if (senses_.SeesPoint(view, part.centre, task_.Get())) {
      Say("sees " + TaskName() + " at " + Where(part.centre));
      TellSearch(view, "taskSeen", part.centre);
      found_ = true;
      // An empty part makes Act call ChoosePart in this same frame.
      part_ = TaskPart{};
      fingers.LiftControls();
      return false;
    }
  }
  if (!search_.Planned()) {
    // The map could not be opened just then (its button hidden a moment): again, a few times.
    if (++mapTries_ < kMapTries) {
      phase_ = Phase::ReadMap;
      mapTapped_ = false;
      phaseSince_ = now;
      fingers.LiftControls();
      return true;
    }
    Say("no ring on the map for " + TaskName() + "; going by where it is");
    found_ = true;
    return false;
  }
  if (RingDue(now)) {
    // The map draws a nearer ring after a while: look again.
    phase_ = Phase::ReadMap;
    mapTapped_ = false;
    phaseSince_ = now;
    fingers.LiftControls();
    return true;
  }
  search_.Pass(view);
  if (phase_ == Phase::LookRound) {
    LookRound(view, fingers, now, dt);
    return true;
  }
  // After backing up, the same place is tried again. Too many stalls, or no route to it, count it
  // as searched, and the lines below then pick another.
  if (phase_ == Phase::BackUp) {
    if (walker_.BackingUp(view, fingers, now)) return true;
    if (stalls_ >= kStallsPerPlace || !searchAt_ || !walker_.PlanTo(view, *searchAt_, now)) {
      if (searchAt_) search_.Searched(*searchAt_);
      searchAt_.reset();
    }
    phase_ = Phase::Search;
  }
  // Also entered from Wait, after the map has been read: there is no place under way yet, so the
  // first one is picked here.
  if (phase_ != Phase::Search || !searchAt_) {
    if (!NextSearchPlace(view, now)) return !found_;
  }
  // Bounds the walk even when the walker never reports a stall, such as on a way that keeps being
  // blocked and freed.
  if (now - placeSince_ > kSecondsPerPlace) {
    Say("too long on the way to a place of the search; on to the next");
    search_.Searched(*searchAt_);
    searchAt_.reset();
    return true;
  }
  switch (walker_.Walk(view, fingers, now, dt)) {
    case BotWalker::Step::Arrived:
      TellSearch(view, "searchPlaceReached", *searchAt_);
      phase_ = Phase::LookRound;
      phaseSince_ = now;
      lookStep_ = 0;
      // LookRound counts its quarter turns from this direction, so it must be kept before the view
      // begins to turn.
      lookFrom_ = view.camera->Forward();
      break;
    case BotWalker::Step::Stalled:
      ++stalls_;
      Say("stuck at " + Where(view.feet) + " while searching, re-planning");
      walker_.StartBackingUp(view, now);
      phase_ = Phase::BackUp;
      break;
    case BotWalker::Step::Going:
      break;
  }
  return true;
}

// Takes the first place offered that has a route; those without one are marked as searched so that
// the search moves past them. When none is left, the ring is read anew, up to kSearchPasses rounds
// for one task, after which found_ is set. The caller tells the two false returns apart by found_.
bool BotNight::NextSearchPlace(const BotView& view, double now) {
  while (const auto next = search_.Next(view)) {
    if (!walker_.PlanTo(view, *next, now)) {
      search_.Searched(*next);
      continue;
    }
    searchAt_ = next;
    Say("searching for " + TaskName() + " from " + Where(*next) + ", " + Metres(walker_.RouteLength()));
    phase_ = Phase::Search;
    placeSince_ = now;
    stalls_ = 0;
    return true;
  }
  searchAt_.reset();
  if (++searchPasses_ >= kSearchPasses) {
    Say("searched the ring " + std::to_string(searchPasses_) + " times without a sight of " + TaskName() +
        "; going by where it is");
    found_ = true;
    return false;
  }
  Say("searched the whole ring without a sight of " + TaskName() + "; reading the map again");
  search_.Forget();
  // Makes the ring due again though its phase may not have changed; otherwise ReadMap would close
  // the map without planning.
  ringsRead_ = 0;
  phase_ = Phase::ReadMap;
  mapTapped_ = false;
  phaseSince_ = now;
  return false;
}

void BotNight::LookRound(const BotView& view, BotFingers& fingers, double now, float dt) {
  // A quarter turn at a time, level, from the way it came.
  const float yaw = AnglesOf(lookFrom_).yaw + 90.0f * static_cast<float>(lookStep_ + 1);
  // Yaw 0 looks along +z and 90 along +x. Arriving at yaw 30, the four steps face 120, 210, 300
  // and 390, the last being the first direction again.
  const engine::Vec3 toward{std::sin(glm::radians(yaw)), 0, std::cos(glm::radians(yaw))};
  if (walker_.Face(view, fingers, view.eye + toward * 3.0f, dt, 10)) ++lookStep_;
  // The time limit ends the round even if the view never settles on one of the directions.
  if (lookStep_ < 4 && now - phaseSince_ < kLookRoundSeconds) return;
  search_.Searched(*searchAt_);
  searchAt_.reset();
  phase_ = Phase::Search;
}

// May do nothing, for want of a button or because the last tap is too recent; its callers come
// back here each frame while the map stays open.
void BotNight::CloseMap(const BotView& view, BotFingers& fingers, double now) {
  if (!view.mapButton || now - lastMapTap_ < kMapTapGap) return;
  if (fingers.Tap(*view.scene, *view.mapButton)) {
    Say("closing the map");
    lastMapTap_ = now;
  }
}

// Picks the open part nearest in a straight line, lists the places to stand by it and sets out for
// the first with a route. It leaves the phase at Walk, at GaveUp, or at Wait when no part is open.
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
  // Places near the figure are dropped before any is tried. If that empties the list, NextPlace
  // gives up and Act tries again later, when the figure may have moved.
  std::erase_if(places_, [this](const engine::Vec3& place) { return NearSkinny(place); });
  place_ = 0;
  NextPlace(view, now);
}

// Goes on from place_ through the list, so repeated calls try each place once. Success resets the
// stall and step counters, which count per place; running out of places ends in GiveUp.
void BotNight::NextPlace(const BotView& view, double now) {
  const bool first = place_ == 0;
  while (place_ < places_.size()) {
    // Moved on before the route is planned: an unreachable place is not tried twice, and the one
    // in use is found at place_ - 1.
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
  GiveUp(places_.empty() ? "nowhere on the mesh to stand by it" : "no way to any place by it", now);
}

void BotNight::Walk(const BotView& view, BotFingers& fingers, double now, float dt) {
  if (now - placeSince_ > kSecondsPerPlace) {
    Say("too long on the way to " + TaskName() + "; trying another place");
    NextPlace(view, now);
    return;
  }
  // Passing close by with the hand already shown: work it from here.
  const bool inReach = view.HandShown() && glm::distance(view.eye, part_.centre) < BotTargets::kFarthestLook;
  // In reach, the walker is not asked at all, so its last push on the stick would remain; the zero
  // direction below lets go of it.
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

// Shared by the walk to a task and the walk to the goal. With the goal open no parts are looked
// at, and it always ends in backing up.
void BotNight::Stuck(const BotView& view, double now) {
  // Caught on a part of the task itself: doing that part first clears it away.
  const std::vector<TaskPart> parts =
      task_ && !view.GoalOpen() ? BotTargets::OpenParts(*task_) : std::vector<TaskPart>{};
  for (const TaskPart& other : parts) {
    if (glm::distance(view.eye, other.centre) < BotTargets::kFarthestLook) {
      Say(other.object == part_.object ? "stuck, but near enough to work it from here"
                                       : "stuck by another part of " + TaskName() + "; working that one first");
      part_ = other;
      // With the list empty, Aim calls ChoosePart if no hand appears, rather than going on to
      // places listed for the other part.
      places_.clear();
      place_ = 0;
      phase_ = Phase::Aim;
      phaseSince_ = now;
      handMissingSince_ = -1;
      // Counts the steps closer as used up: the player is already caught here, and pushing on
      // toward the part would not help.
      stepsCloser_ = kStepsCloser;
      return;
    }
  }
  ++stalls_;
  Say("stuck at " + Where(view.feet) + ", re-planning");
  walker_.StartBackingUp(view, now);
  phase_ = Phase::BackUp;
}

// Turns to the part and presses the hand once it shows. If it does not, the remedies come in
// order: wait, step closer up to kStepsCloser times, then another place.
void BotNight::Aim(const BotView& view, BotFingers& fingers, double now, float dt) {
  const bool facing = walker_.Face(view, fingers, part_.centre, dt, kAimTolerance);
  // After half a second the hand is pressed even if the view has not settled within the tolerance.
  // If the press does not take, the next frame tries again.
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
  // The wait counts only time spent facing the part; turning away from it sets the mark back to
  // -1.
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

// Keeps the view on the part while the finger holds. The first 0.1 s is not tested for a stop,
// because the sign of work lags behind the press.
void BotNight::Work(const BotView& view, BotFingers& fingers, double now, float dt) {
  walker_.Face(view, fingers, part_.centre, dt, kAimTolerance);
  const double held = now - phaseSince_;
  // The ring shows from the frame after the press; it goes when the work stops.
  const bool stopped = !view.HandShown() || (held > 0.1 && !view.Working());
  if (!stopped && held < kLongestWork) return;
  fingers.Release();
  // If the part is closed the phase stays at Work: Act sees that on the next frame and chooses
  // another part.
  if (BotTargets::IsOpen(*part_.object)) {
    Say("the work stopped before the end; aiming again");
    phase_ = Phase::Aim;
    phaseSince_ = now;
    handMissingSince_ = -1;
  }
}

// Plans once, until Resume clears goalPlanned_ after a flight. Stalls lead to backing up and a new
// plan to the same floor point, without a limit on tries.
void BotNight::GoToGoal(const BotView& view, BotFingers& fingers, double now, float dt) {
  const engine::Vec3 goal = view.director->goal->Object().Position();
  if (!goalPlanned_) {
    goalPlanned_ = true;
    fingers.Release();
    engine::Vec3 floor = goal;
    // Searched from 1 m above the goal, so that a goal set level with the floor still has the
    // floor beneath the starting point.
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

bool BotNight::NearSkinny(const engine::Vec3& point) const {
  // The height test keeps a figure on another storey from ruling out places right above or below
  // it.
  return skinnyThere_ && FlatDistance(point, skinny_) < kSkinnyClearance && std::abs(point.y - skinny_.y) < 2;
}

engine::SceneObject* BotNight::StoryProp(const BotView& view) const {
  engine::SceneObject* special = view.director->specialObjects.Get();
  if (!special) return nullptr;
  // The order is the priority: the first of these that is active and has an open part is returned.
  for (const char* name : {"crackedWindow", "newWindow", "huda"}) {
    engine::SceneObject* prop = special->Find(name);
    if (prop && prop->ActiveInHierarchy() && !BotTargets::OpenParts(*prop).empty()) return prop;
  }
  return nullptr;
}

void BotNight::WalkToStoryPoint(const BotView& view, BotFingers& fingers, double now, float dt) {
  const game::LevelManager& director = *view.director;
  const engine::Vec3 point = director.nextEventPosition;
  // The story counts the camera's distance to its point; a little nearer than it asks, to be sure.
  const float reach = (director.eventPhase == game::LevelManager::Event::d1_putCracked ? 3.0f : 2.0f) - 0.4f;
  // Planned again when the point moves more than 0.1 m, after a stall, and after a flight.
  // Clearing task_ here makes Act begin the task anew once the story lets go of the player.
  if (!pointPlanned_ || glm::distance(point, pointPlannedFor_) > 0.1f) {
    fingers.Release();
    task_ = {};
    part_ = TaskPart{};
    phase_ = Phase::ToPoint;
    pointPlanned_ = true;
    pointPlannedFor_ = point;
    engine::Vec3 floor = point;
    BotTargets::FloorUnder(*view.nav, point + engine::Vec3(0, 1, 0), floor);
    if (walker_.PlanTo(view, floor, now)) {
      Say("to the story's next place at " + Where(point) + ", " + Metres(walker_.RouteLength()));
    } else {
      Say("no way to the story's next place at " + Where(point) + " on the mesh; heading straight for it");
    }
  }
  // Within 2.6 m for the d1_putCracked phase and 1.6 m otherwise, measured from the eye. The bot
  // then stands there until the director's point is no longer active.
  if (glm::distance(view.eye, point) < reach) {
    fingers.LiftControls();
    return;
  }
  switch (walker_.Walk(view, fingers, now, dt)) {
    case BotWalker::Step::Arrived:
      walker_.Head(view, fingers, point, dt);
      break;
    case BotWalker::Step::Stalled:
      Say("stuck on the way to the story's place, re-planning");
      pointPlanned_ = false;
      break;
    case BotWalker::Step::Going:
      break;
  }
}

bool BotNight::StandsStill(const BotThreats::Figure& figure, double now) {
  // A pursuer caught on the way (where he cannot get at the player) stands where he is: running from him would
  // go on for ever, so the night goes on round him.
  // Only what is seen or heard now tells whether he moves.
  if (!figure.current) return false;
  auto& seen = lastMoved_[figure.name];
  // Compared with the spot last marked, not with the frame before, so slow movement adds up: at
  // 0.2 m a second the mark is renewed in the third second. A figure that stays within half a
  // metre keeps its old time and in the end counts as standing.
  if (seen.second < 0 || glm::distance(seen.first, figure.position) > 0.5f) seen = {figure.position, now};
  return now - seen.second > kStillSeconds;
}

// Whether someone standing at `from` would see a player standing at `floor`: a ray from 1.6 m
// above the one to 1.4 m above the other. The player's own body does not block it, as the player
// will have left by then. Without a physics world the answer is no.
bool BotNight::InOpenSightOf(const BotView& view, const engine::Vec3& from, const engine::Vec3& floor) const {
  auto* physics = view.scene->FindSystem<engine::PhysicsWorld>();
  if (!physics) return false;
  const engine::Vec3 eyes = from + engine::Vec3(0, 1.6f, 0);
  const engine::Vec3 way = floor + engine::Vec3(0, 1.4f, 0) - eyes;
  const float length = glm::length(way);
  // Points this close are taken as in sight, which also keeps the division below away from zero.
  if (length < 1e-3f) return true;
  engine::RaycastHit hit;
  return !physics->Raycast(eyes, way / length, hit, length, engine::LayerMask::DefaultRaycastLayers,
                           engine::QueryTriggerInteraction::Ignore) ||
         hit.object == view.camera->Parent();
}

bool BotNight::InOpenSight(const BotView& view, const BotThreats::Figure& guy) const {
  // From his eyes to the player's: nothing but the player's own body in between.
  auto* physics = view.scene->FindSystem<engine::PhysicsWorld>();
  if (!physics) return false;
  const engine::Vec3 eyes = guy.position + engine::Vec3(0, 1.6f, 0);
  const engine::Vec3 way = view.eye - eyes;
  const float length = glm::length(way);
  if (length < 1e-3f) return true;
  engine::RaycastHit hit;
  if (!physics->Raycast(eyes, way / length, hit, length, engine::LayerMask::DefaultRaycastLayers,
                        engine::QueryTriggerInteraction::Ignore)) {
    return true;
  }
  return hit.object == view.camera->Parent();
}

// Picks the one threat that rules this frame, in falling order: trapped, hanged, chased, wary. It
// handles changes from one to the next, then acts on it. True means the fingers have been used and
// the rest of Act must be skipped.
bool BotNight::FaceThreats(const BotView& view, const BotThreats& threats, BotFingers& fingers, double now, float dt) {
  // Who stands where the strange guys on their round can see the player, and is heading its way.
  std::vector<BotThreats::Figure> wary;
  const engine::SceneObject* player = view.camera->Parent();
  if (player && now >= waryUntil_) {
    for (const BotThreats::Figure& guy : threats.patrolling) {
      const float d = glm::distance(guy.position, view.feet);
      if (d > kWaryDistance) continue;
      const engine::Vec3 toPlayer = view.feet - guy.position;
      // The angle is between the way he faces and the way to the player. The ray for open sight is
      // cast last, and so only for those near enough and facing the right way.
      const float angle = game::EnemyScript::HorizontalAngle(guy.forward.x, guy.forward.z, toPlayer.x, toPlayer.z);
      // Too near to pass, or in the open ahead of him.
      if (d < kPersonalSpace || (angle < 100 && InOpenSight(view, guy))) wary.push_back(guy);
    }
  }
  Threat next = Threat::Calm;
  if (InTrapField(view, threats)) {
    next = Threat::Trapped;
  } else if (threats.hanged) {
    next = Threat::Hanged;
  } else if (std::any_of(threats.chasing.begin(), threats.chasing.end(), [&](const BotThreats::Figure& figure) {
               const float d = glm::distance(figure.position, view.feet);
               // StandsStill is asked before the distance because it also records movement: a
               // figure too far off to matter can so have its stillness timed.
               return !StandsStill(figure, now) && d < kChaseHeard;
             })) {
    next = Threat::Chased;
  } else if (!wary.empty() || (threat_ == Threat::Wary && now - threatSince_ < 2)) {
    // Slipping away, once begun, is held for two seconds even if nobody is wary any more;
    // otherwise the bot would turn back and forth at the edge of his sight.
    next = Threat::Wary;
  }
  if (threat_ == Threat::Wary) {
    // Adds up over several spells: three of 5 s with 10 s of calm between them make 15. Only more
    // than 20 s of unbroken calm clears it.
    waryTotal_ += dt;
  } else if (threat_ == Threat::Calm && now - threatSince_ > 20) {
    waryTotal_ = 0;
  }
  if (next == Threat::Wary && waryTotal_ > kWaryBudget) {
    // Slipping away again and again keeps the night from going on: for a while, the work comes first.
    Say("slipping away is taking too long; back to the work, with an eye open");
    // The budget serves as the length of the pause too. Until it has passed, patrolling figures
    // are not collected above, while chases and traps still count.
    waryUntil_ = now + kWaryBudget;
    waryTotal_ = 0;
    next = Threat::Calm;
  }
  if (next != threat_) {
    // A finger left on the hand would go on holding while the bot runs.
    fingers.Release();
    const BotThreats::Figure* first =
        threats.chasing.empty() ? (wary.empty() ? nullptr : &wary.front()) : &threats.chasing.front();
    const std::string who = first ? first->name + " (" + Metres(glm::distance(first->position, view.feet)) + ")" : "";
    switch (next) {
      case Threat::Trapped:
        Say("the light dies: trapped");
        break;
      case Threat::Hanged:
        Say("the hanged figure hangs ahead; looking away");
        break;
      case Threat::Chased:
        Say("chased by " + who + "; running");
        break;
      case Threat::Wary:
        if (first) Say(who + " is coming this way; slipping out of his sight");
        break;
      case Threat::Calm:
        Say("safe again; back to the night");
        break;
    }
    threat_ = next;
    threatSince_ = now;
    // Negative marks make RunAway and WalkTrapField plan at once rather than follow a route left
    // from an earlier threat.
    flightPlanned_ = -1;
    trapRun_ = -1;
    if (next == Threat::Calm) Resume(view, now);
  }
  // Running, the view is flung round as a frightened player would.
  walker_.SetHurry(threat_ == Threat::Chased || threat_ == Threat::Wary);
  switch (threat_) {
    case Threat::Trapped:
      WalkTrapField(view, threats, fingers, now, dt);
      return true;
    case Threat::Hanged:
      LookAway(view, *threats.hanged, fingers, dt);
      return true;
    case Threat::Chased:
      RunAway(view, threats.chasing, fingers, now, dt);
      return true;
    case Threat::Wary:
      // The list is empty during the two seconds of holding on; then the flight is planned from
      // everyone on patrol.
      RunAway(view, wary.empty() ? threats.patrolling : wary, fingers, now, dt);
      return true;
    case Threat::Calm:
      break;
  }
  return false;
}

// The walker holds one route and the flight has replaced it, so the story and goal plans are
// dropped here, and a task's walk is planned anew from the present spot.
void BotNight::Resume(const BotView& view, double now) {
  pointPlanned_ = false;
  goalPlanned_ = false;
  if (task_ && !found_) {
    // The search goes on from where the player now stands.
    searchAt_.reset();
    // Reading the map and waiting are not walks, so they go on as they were.
    if (phase_ != Phase::ReadMap && phase_ != Phase::Wait) phase_ = Phase::Search;
    return;
  }
  switch (phase_) {
    case Phase::Walk:
    case Phase::BackUp:
    case Phase::Aim:
    case Phase::StepCloser:
    case Phase::Work:
    case Phase::GaveUp:
      if (task_) {
        // Any of the phases above starts over with the nearest open part; a task given up on is
        // tried again without its usual wait.
        partChosen_ = false;
        phase_ = Phase::Walk;
        ChoosePart(view, now);
      }
      break;
    default:
      break;
  }
}

void BotNight::LookAway(const BotView& view, const engine::SceneObject& figure, BotFingers& fingers, float dt) {
  // Turned well past the figure, level: out of the corner of the eye, it cannot be watched.
  engine::Vec3 away = view.eye - figure.Position();
  away.y = 0;
  // Directly above or below the figure there is no level direction away from it; turning round
  // from the present view stands in.
  if (glm::length(away) < 1e-3f) away = -view.camera->Forward();
  walker_.Face(view, fingers, view.eye + glm::normalize(away) * 3.0f, dt, 5);
}

// The player counts as in the field within 3 m of its goal's height. Elsewhere the trapper is
// passed over and the other threats are weighed.
bool BotNight::InTrapField(const BotView& view, const BotThreats& threats) const {
  const engine::SceneObject* player = view.camera->Parent();
  return threats.Trapping() && player && threats.trapGoal &&
         std::abs(player->Position().y - threats.trapGoal->Position().y) <= 3;
}

// Follows the route felt out by BotDarkRoute, planned once per run of the trapper and again when
// the player makes no headway.
void BotNight::WalkTrapField(const BotView& view, const BotThreats& threats, BotFingers& fingers, double now,
                             float dt) {
  const engine::SceneObject* player = view.camera->Parent();
  if (!player || !threats.trapGoal || !threats.trapper) {
    fingers.LiftControls();
    return;
  }
  const engine::Vec3 body = player->Position();
  const engine::Vec3 goal = threats.trapGoal->Position();
  auto* physics = view.scene->FindSystem<engine::PhysicsWorld>();
  // A new phase of the trapper is a new run, so the old corners no longer apply. That frame is
  // spent planning and moves nothing.
  if (trapRun_ != threats.trapper->currentPhase) {
    trapRun_ = threats.trapper->currentPhase;
    fingers.LiftControls();
    if (physics && dark_.Plan(*physics, player, body, goal, goal.y)) {
      Say("in the trap field (run " + std::to_string(trapRun_) + "); feeling the way to its goal, " +
          Metres(dark_.Length()));
    } else {
      Say("in the trap field (run " + std::to_string(trapRun_) + "); no way felt out, heading for its goal");
    }
    darkSince_ = now;
    darkFrom_ = body;
    return;
  }
  if (now - darkSince_ > 3) {
    // Checked every 3 s: 0.8 m gained in that time counts as stuck, 1.5 m does not. Either way the
    // next span is measured from here.
    if (FlatDistance(body, darkFrom_) < 1 && physics) {
      const bool found = dark_.Plan(*physics, player, body, goal, goal.y);
      // A failure is said once and then kept quiet until a way has been found again.
      if (found || !darkStuckSaid_) {
        Say("stuck in the trap field at " + Where(body) + (found ? ", feeling the way again" : ", no way felt out"));
      }
      darkStuckSaid_ = !found;
    }
    darkSince_ = now;
    darkFrom_ = body;
  }
  // With no corner left, or no way felt out, the goal itself is headed for.
  const std::optional<engine::Vec3> corner = dark_.Steer(body);
  walker_.Head(view, fingers, corner ? *corner : goal, dt);
}

void BotNight::RunAway(const BotView& view, const std::vector<BotThreats::Figure>& from, BotFingers& fingers,
                       double now, float dt) {
  if (from.empty()) {
    fingers.LiftControls();
    return;
  }
  // Planned again every kFleeReplan seconds because the pursuers move; in between, the walker
  // keeps to its route.
  if (flightPlanned_ < 0 || now - flightPlanned_ > kFleeReplan) {
    flightPlanned_ = now;
    if (!PlanFlight(view, from, now)) {
      // Nowhere better: straight away from the nearest.
      engine::Vec3 away = view.feet - from.front().position;
      away.y = 0;
      if (glm::length(away) < 1e-3f) away = engine::Vec3(1, 0, 0);
      engine::NavMeshHit edge;
      const engine::Vec3 wanted = view.feet + glm::normalize(away) * 12.0f;
      // Wanted 12 m off, but cut short where the mesh ends, so that the target stays on the floor.
      const engine::Vec3 to = view.nav->Raycast(view.feet, wanted, edge) ? edge.position : wanted;
      walker_.PlanTo(view, to, now);
    }
  }
  switch (walker_.Walk(view, fingers, now, dt)) {
    case BotWalker::Step::Arrived:
    case BotWalker::Step::Stalled:
      // Arriving does not end the flight: a new plan is made next frame, until FaceThreats finds
      // it calm.
      flightPlanned_ = -1;
      break;
    case BotWalker::Step::Going:
      break;
  }
}

// Weighs the patrol points and sixteen points around the player, drops those that would corner the
// player, and sets out for the best. False when no candidate is left or the walker finds no route
// to the chosen one.
bool BotNight::PlanFlight(const BotView& view, const std::vector<BotThreats::Figure>& from, double now) {
  const engine::NavMeshWorld& nav = *view.nav;
  if (patrolPlaced_.empty()) {
    for (const engine::Vec3& point : BotThreats::PatrolPoints(*view.director)) {
      nav.Place(point, patrolPlaced_.emplace_back());
    }
  }
  // Every way is found between points put on the mesh once: the patrol points for the night, the rest now.
  std::vector<engine::NavMeshWorld::Placed> candidates = patrolPlaced_;
  // Sixteen directions 22.5 degrees apart make a full circle; i = 4 gives 90 degrees, along +x.
  // Each point lies 14 m out, or at the mesh's edge if that comes first.
  for (int i = 0; i < 16; ++i) {
    const float a = glm::radians(22.5f * static_cast<float>(i));
    const engine::Vec3 wanted = view.feet + engine::Vec3(std::sin(a), 0, std::cos(a)) * 14.0f;
    engine::NavMeshHit edge;
    nav.Place(nav.Raycast(view.feet, wanted, edge) ? edge.position : wanted, candidates.emplace_back());
  }
  engine::NavMeshWorld::Placed feet;
  nav.Place(view.feet, feet);
  std::vector<engine::Vec3> pursuers;
  std::vector<engine::NavMeshWorld::Placed> pursuersPlaced;
  for (const BotThreats::Figure& figure : from) {
    engine::NavMeshHit floor;
    // Put on the mesh where floor lies within 2 m, so that paths can start there; otherwise the
    // raw position serves.
    pursuers.push_back(nav.SamplePosition(figure.position, 2, floor) ? floor.position : figure.position);
    nav.Place(pursuers.back(), pursuersPlaced.emplace_back());
  }
  if (!deadEnds_) deadEnds_ = BotDeadEnds::Of(nav.NavMesh());
  const BotDeadEnds::Place& here = deadEnds_->At(feet.onMesh);
  struct Option {
    bool safe;
    // The run ends on a loop or a stair, where the player can go on round out of the pursuer's sight.
    bool goesOn;
    float score;
    engine::Vec3 target;
  };
  std::vector<Option> options;
  bool anySafe = false;
  bool refused = false;
  for (const engine::NavMeshWorld::Placed& placed : candidates) {
    const engine::Vec3& candidate = placed.asked;
    if (NearSkinny(candidate)) continue;
    const BotDeadEnds::Place& end = deadEnds_->At(placed.onMesh);
    // Tested before any path is worked out, since it needs no path search.
    if (BotDeadEnds::Cornering(here, view.feet, end, pursuers)) {
      refused = true;
      continue;
    }
    std::vector<engine::Vec3> path;
    if (!nav.CalculatePath(feet, placed, path) || path.size() < 2) continue;
    const float length = PathLength(path);
    if (length < kFleeShortest) continue;
    // Each step of the way must be reached well before a pursuer could be there.
    bool safe = true;
    // Tested at each metre, over the first 30 at most, as pursuers will have moved by then.
    // Distances are straight lines, so a pursuer behind a wall counts as near: the test errs
    // toward calling a way unsafe.
    for (float s = 1; s < std::min(length, 30.0f) && safe; s += 1) {
      const engine::Vec3 point = Along(path, s);
      for (const engine::Vec3& pursuer : pursuers) {
        if (glm::distance(pursuer, point) < s * kPursuerPace + kFleeLead || NearSkinny(point)) safe = false;
      }
    }
    // A safe way beats any other: the pursuers' ways to an unsafe place need not be worked out then.
    if (!safe && anySafe) continue;
    anySafe = anySafe || safe;
    const float theirs = PursuersWay(nav, pursuersPlaced, placed);
    // The lead in metres: 40 m for the nearest pursuer against 20 m for the player gives 40 - 17 =
    // 23. The stairs and hiding terms below are in the same unit.
    float score = std::min(theirs, 1000.0f) - kPursuerPace * length;
    // Stairs slow a runner more than a pursuer; out of his sight at the end he has to guess.
    if (std::abs(candidate.y - view.feet.y) > 2) score -= kStairsCost;
    if (!from.empty() && !InOpenSightOf(view, from.front().position, candidate)) score += kHiddenBonus;
    options.push_back({safe, end.onLoop || end.onStair, score, path.back()});
  }
  if (refused) Say("a pursuer would reach the way out of a dead end first; not running deeper into it");
  if (options.empty()) return false;
  // Compared in strict order: safety, then an end on a loop or stair, then the score. A safe dead
  // end scoring 5 thus beats an unsafe loop scoring 50. The comparison puts the better option
  // first, so the smallest element is the best.
  const Option& chosen = *std::min_element(options.begin(), options.end(), [](const Option& a, const Option& b) {
    if (a.safe != b.safe) return a.safe;
    if (a.goesOn != b.goesOn) return a.goesOn;
    return a.score > b.score;
  });
  return walker_.PlanTo(view, chosen.target, now);
}

float BotNight::PursuersWay(const engine::NavMeshWorld& nav, const std::vector<engine::NavMeshWorld::Placed>& pursuers,
                            const engine::NavMeshWorld::Placed& to) const {
  // The shortest way among the pursuers counts. If none has a path the value stays at 1000, which
  // ranks a place they cannot reach far ahead of the rest.
  float theirs = 1000.0f;
  for (const engine::NavMeshWorld::Placed& pursuer : pursuers) {
    std::vector<engine::Vec3> their;
    if (nav.CalculatePath(pursuer, to, their)) theirs = std::min(theirs, PathLength(their));
  }
  return theirs;
}

void BotNight::GiveUp(const std::string& why, double now) {
  Say("giving up on " + TaskName() + ": " + why);
  phase_ = Phase::GaveUp;
  // Act measures the pause before the next try from here.
  phaseSince_ = now;
}

}  // namespace autoplay
