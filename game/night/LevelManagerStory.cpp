// The night director's story layer: the events of the first three nights, where a night starts in the story,
// which completions lead to an event, and the story points the player walks up to.
#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Outline.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/GameLayers.h"
#include "game/hud/GameUI.h"
#include "game/night/LevelManager.h"
#include "game/progress/CrossScenesInformation.h"
#include "game/progress/GameEvents.h"
#include "game/tasks/Map.h"
#include "game/tasks/TaskPlacer.h"
#include "game/threats/Trapper.h"
#include "game/threats/hang.h"

namespace game {

namespace {

using Store = CrossScenesInformation;

// ApproachTest compares these with the distance from the player's camera. The window is confirmed
// from further away than the other story points are reached.
constexpr float kConfirmDistance = 3;
constexpr float kStoryPointDistance = 2;
constexpr float kMessageSeconds = 3;
constexpr float kTurnSeconds = 2;
constexpr float kCutSceneSeconds = 4;

// An object without an Outline is left as it is.
void Highlight(engine::SceneObject& object) {
  if (auto* outline = object.GetComponent<engine::Outline>()) outline->SetEnabled(true);
}

}  // namespace

// Picks up a retried night at the event the player had already reached, going by the saved met
// flags. On the second night, for example, a player who has met the trapper skips the locker and
// the trash and starts at the third task. Nights without such a flag, and the last two, begin with
// an ordinary task.
void LevelManager::SetStartEvent() {
  const std::int32_t n = Store::nightIndex;
  if (n == 0 && Store::metStrangeGuy) {
    SetEvent(Event::d1_backToCracked);
  } else if (n == 1) {
    SetEvent(Store::metTrapper ? Event::d2_put3rdTask : Event::d2_start);
  } else if (n == 2 && Store::metHanged) {
    SetEvent(Event::d3_hudaTask);
  } else {
    PlaceNextTask();
  }
}

// True tells CompleteTask to stop: the story has taken over, or the completion needs no follow-up.
// False lets it play the chime and place an ordinary task.
bool LevelManager::StoryRowApplies() {
  const std::int32_t n = Store::nightIndex;
  const std::int32_t N = taskNumber;
  // Stands before the isDailyTask test, so a completion that leaves the count at 2 can still move
  // the cracked window's story on.
  if (n == 0 && N == 2) {
    if (eventPhase == Event::d1_leftFromCracked) {
      SetEvent(Event::d1_backToCracked);
    } else if (eventPhase == Event::start) {
      SetEvent(Event::d1_putCracked);
    }
    return true;
  }
  // A completion that did not count ends here, with no chime and no new task; otherwise an
  // unchanged count could set off the rows below a second time.
  if (!currentTask.isDailyTask) return true;
  if (n == 1 && N < 4) {
    if (N == 1) SetEvent(Event::d2_put2ndTask);
    if (N == 2) SetEvent(Event::d2_put3rdTask);
    if (N == 3) SetEvent(Event::d2_firstTrap);
    return true;
  }
  if (n == 2 && N == 2) {
    SetEvent(Event::d3_hudaTask);
    PlayPlayerSound("task");
    return true;
  }
  if (n == 2 && N == 3) {
    SetEvent(Event::d3_UnleathCurse);
    return true;
  }
  return false;
}

// An event arms a point through nextEventPosition and isNextEventPosActive, and eventPhase decides
// which event reaching it brings. That keeps the window's steps in order even if the player passes
// a later marker early.
void LevelManager::ApproachTest() {
  if (!isNextEventPosActive) return;
  // Measured once: the steps below may move the point, but this frame compares against where it was.
  const float d = glm::distance(playerCamera->Object().Position(), nextEventPosition);
  if (d < kConfirmDistance && eventPhase == Event::d1_putCracked) SetEvent(Event::d1_confirmCracked);
  if (d < kStoryPointDistance && eventPhase == Event::d1_confirmCracked) SetEvent(Event::d1_leftFromCracked);
  if (d < kStoryPointDistance && eventPhase == Event::d1_backToCracked) SetEvent(Event::d1_meetStrangeGuy);
}

// Each case changes the props, the map and the watched point. Cases that go on to a new task do so
// themselves, because CompleteTask places none after a story row.
void LevelManager::SetEvent(Event phaseToSet) {
  switch (phaseToSet) {
    case Event::d1_putCracked: {
      SetCounterToTwo();
      engine::SceneObject& window = Special("crackedWindow/window");
      Highlight(window);
      Special("crack").SetActive(true);
      nextEventPosition = window.Position();
      ShowOnMap(window);
      isNextEventPosActive = true;
      break;
    }
    case Event::d1_confirmCracked: {
      gameUI->ShowMiddleText(brokenWindowMessage, kMessageSeconds);
      engine::SceneObject& glass = Special("newWindow");
      glass.SetActive(true);
      ShowOnMap(glass);
      nextEventPosition = storyPointLeft->Position();
      isNextEventPosActive = true;
      break;
    }
    case Event::d1_leftFromCracked:
      if (auto* crash = Special("crackedWindow").GetComponent<engine::AudioSource>()) crash->Play();
      Special("crack").SetActive(false);
      Special("crackedWindow/windowCover").SetActive(true);
      // No point is watched from here on; the next step comes from a completed task, through
      // StoryRowApplies.
      isNextEventPosActive = false;
      break;
    case Event::d1_backToCracked: {
      engine::Log::Write("敵を設置したよ");
      SetCounterToTwo();
      engine::SceneObject& window = Special("crackedWindow/window");
      Highlight(window);
      // The reach ray looks only at the task layer, so this is what lets the player work on the
      // window.
      window.SetLayer(GameLayers::kTask);
      Special("crack").SetActive(false);
      Special("crackedWindow/windowCover").SetActive(true);
      nextEventPosition = storyPointBack->Position();
      ShowOnMap(Special("crackedWindow"));
      strangeGuy->SetActive(true);
      strangeGuy->SetPosition(strangeGuyWait->Position());
      isNextEventPosActive = true;
      break;
    }
    case Event::d1_meetStrangeGuy: {
      PlayState(*strangeGuy, "turnSlow");
      // He turns for two seconds before he starts to run. The rotation is then set outright, so he
      // sets off from a fixed heading.
      GetScene()
          .System<engine::Tweens>()
          .DelayedCall(kTurnSeconds,
                       [this] {
                         strangeGuy->SetLocalEulerAngles({0, 90, 0});
                         EnableStrangeGuy(true, true);
                       })
          .SetTarget(*this);
      isNextEventPosActive = false;
      // Saved at once, so that a retry of this night starts at d1_backToCracked instead of from
      // its first task.
      Store::metStrangeGuy = true;
      Store::Save();
      break;
    }
    case Event::d2_start: {
      const engine::Handle<engine::SceneObject> locker = taskPlacer->GenerateTask(1);
      if (locker) {
        todaysTask.push_back(locker);
        // Moved before ShowOnMap, which reads the task's position for the map and the event.
        locker->SetPosition(lockerPlace->Position());
        ShowOnMap(*locker);
      }
      break;
    }
    case Event::d2_put2ndTask: {
      RunCutScene("enemyCamera1");
      const engine::Handle<engine::SceneObject> trash = taskPlacer->GenerateTask(2);
      if (trash) {
        todaysTask.push_back(trash);
        trash->SetPosition(trashPlace->Position());
        ShowOnMap(*trash);
      }
      break;
    }
    case Event::d2_put3rdTask:
      // Needed when the night starts at this event after a retry; when the second completion leads
      // here, the count is 2 already.
      SetCounterToTwo();
      RunCutScene("enemyCamera2");
      PlaceNextTask();
      break;
    case Event::d2_firstTrap: {
      auto* trapper = RequireComponent<Trapper>();
      if (trapper) {
        trapper->Trap();
        trapper->SetEnabled(true);
      }
      PlaceNextTask();
      // From now on a retry of the second night starts at d2_put3rdTask.
      Store::metTrapper = true;
      Store::Save();
      break;
    }
    case Event::d3_hudaTask: {
      SetCounterToTwo();
      engine::SceneObject& huda = Special("huda");
      huda.SetActive(true);
      ShowOnMap(huda);
      break;
    }
    case Event::d3_UnleathCurse: {
      engine::SceneObject* curse = GetScene().Find("sounds/hudaSE");
      auto* sound = curse ? curse->GetComponent<engine::AudioSource>() : nullptr;
      // A missing sound is reported but does not hold up the event: the curse, the save and the
      // next task still follow.
      if (sound) {
        sound->Play();
      } else {
        ReportContentFault("sounds/hudaSE has no audio source");
      }
      if (auto* figure = RequireComponent<hang>()) figure->hangedEnabled = true;
      Store::metHanged = true;
      Store::Save();
      PlaceNextTask();
      break;
    }
    default:
      engine::Log::Write("存在しないイベントを呼び出しました");
      break;
  }
  // Set after the case has run, so ApproachTest and StoryRowApplies see the new phase only once
  // its props are in place.
  eventPhase = phaseToSet;
}

// Makes a night resumed in the middle count as if its first two tasks were done: the next one that
// counts shows 3/5.
void LevelManager::SetCounterToTwo() {
  taskNumber = 2;
  taskNumber_UI->text = "2/5";
}

// Resets the clock along with the ring: firstHeldAt_ goes back to -1 for not held yet, so the
// times in taskDone belong to this task alone.
void LevelManager::ShowOnMap(engine::SceneObject& task) {
  map->ShowTaskInMap(task.Position(), Map::kTaskNoise, false);
  shownTask_ = &task;
  shownAt_ = engine::Time::time();
  firstHeldAt_ = -1;
  heldSeconds_ = 0;
  GameEvents::Emit(*this, "taskShown", [&] {
    return GameEvents::Fields{{"kind", GameEvents::TaskKind(task)}, {"place", GameEvents::Position(task)}};
  });
}

// Switches from the player's camera to the named one for four seconds, with the UI and the strange
// guy hidden and the player's body shown if there is one. The props are looked up before the
// sequence is built, so its callbacks work with objects already found.
void LevelManager::RunCutScene(const char* cameraName) {
  engine::SceneObject* enemyCamera = &Special(cameraName);
  engine::SceneObject* body = PlayerObject().Find("player3rdView");
  if (!body) ReportContentFault("no " + PlayerObject().Path() + "/player3rdView");
  auto& ambient = GetScene().System<engine::RenderSettings>().ambientLight;
  GetScene()
      .System<engine::Tweens>()
      .CreateSequence()
      .OnStart([this, enemyCamera, body, &ambient] {
        gameUI->HideUIs(true);
        enemyCamera->SetActive(true);
        if (body) body->SetActive(true);
        playerCamera->Object().SetActive(false);
        engine::TryParseHtmlString("#1A0000", ambient);
        strangeGuy->SetActive(false);
      })
      .AppendInterval(kCutSceneSeconds)
      .OnComplete([this, enemyCamera, body, &ambient] {
        gameUI->HideUIs(false);
        enemyCamera->SetActive(false);
        if (body) body->SetActive(false);
        playerCamera->Object().SetActive(true);
        // Goes back to black, not to the colour from before the scene, so a different ambient
        // light would be lost here.
        ambient = engine::Color::Black();
        strangeGuy->SetActive(true);
        PlayState(*strangeGuy, "HumanoidWalk");
      })
      .SetTarget(*this);
}

// Paths are relative to specialObjects. Callers use the result unchecked, which is why a missing
// prop is replaced by a new object and never returned as null.
engine::SceneObject& LevelManager::Special(const char* path) const {
  engine::SceneObject* found = specialObjects->Find(path);
  if (!found) {
    // The story cannot go on without its props; a release build carries on with an empty stand-in.
    ReportContentFault("no specialObjects/" + std::string(path));
    found = &GetScene().CreateObject(std::string("missing ") + path, specialObjects.Get());
  }
  return *found;
}

}  // namespace game
