/*
 * Runs a night from the opening fade to the tap that leaves it. Start collects the sibling
 * components and StartNight chooses between story and challenge; after that Update drives a chain
 * in which the reach ray aims currentTask, Work advances it while the hand is pushed, CompleteTask
 * counts it and picks what follows, and GoalTest ends a story night once five are counted and the
 * player nears the goal. taskNumber ties these steps together. Lasting progress sits in
 * CrossScenesInformation, which Awake loads, so whatever must outlive a scene change has to be
 * saved before it.
 */
#include "game/night/LevelManager.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Outline.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/ReferenceList.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameLayers.h"
#include "game/hud/GameUI.h"
#include "game/progress/CrossScenesInformation.h"
#include "game/progress/GameEvents.h"
#include "game/screens/ScreenFades.h"
#include "game/tasks/Map.h"
#include "game/tasks/TaskPlacer.h"

namespace game {

namespace {

using Store = CrossScenesInformation;

// Switches the whole scene object that carries the component, unlike SetEnabled, which is called
// on the component alone.
template <class T>
void SetObjectActive(const engine::Handle<T>& component, bool active) {
  component->Object().SetActive(active);
}

}  // namespace

// taskPlacer, map and gameUI are absent from this list because Start takes them from the
// director's own object instead of from the scene's content.
void LevelManager::DeclareReferences(engine::ReferenceList& references) const {
  references.Required("playerCamera", playerCamera);
  references.Required("hand", hand);
  references.Required("taskProcess", taskProcess);
  references.Required("taskOutline", taskOutline);
  references.Required("scaryImage", scaryImage);
  references.Required("audioSource", audioSource);
  references.Required("terrorAttack", terrorAttack);
  references.Required("fadeBlackScreen", fadeBlackScreen);
  references.Required("taskNumber_UI", taskNumber_UI);
  references.Required("goal", goal);
  references.Required("result", result);
  references.Required("tapToContinue", tapToContinue);
  references.Required("ring_1", ring_1);
  references.Required("ring_2", ring_2);
  references.Required("ring_3", ring_3);
  references.Required("specialObjects", specialObjects);
  references.Required("strangeGuy", strangeGuy);
  references.Required("strangeGuy2", strangeGuy2);
  references.Required("strangeGuy3", strangeGuy3);
  references.Required("storyPointLeft", storyPointLeft);
  references.Required("storyPointBack", storyPointBack);
  references.Required("strangeGuyWait", strangeGuyWait);
  references.Required("lockerPlace", lockerPlace);
  references.Required("trashPlace", trashPlace);
  references.Required("strangeGuySpots", strangeGuySpots);
}

void LevelManager::Awake() {
  // Every night, and every retry, starts from what was saved.
  Store::Load();
}

void LevelManager::Start() {
  taskPlacer = RequireComponent<TaskPlacer>();
  map = RequireComponent<Map>();
  gameUI = RequireComponent<GameUI>();
  // Without all three components no night is set up: StartNight and the methods it leads to use
  // these handles without checking them.
  if (!taskPlacer || !map || !gameUI) {
    SetEnabled(false);
    return;
  }
  StartNight();
}

// Needs the flags that Awake loaded. The challenge lines up its strange guys and places one task;
// a story night lets SetStartEvent choose the opening and then applies the night's plan. A start
// event may already have put the strange guy in place, and LineUpThreats leaves him there on a
// night whose plan does not include him.
void LevelManager::StartNight() {
  engine::Tweens& tweens = GetScene().System<engine::Tweens>();
  engine::Image* black = fadeBlackScreen.Get();
  // The set-up goes on while the black screen fades out.
  ScreenFades::Alpha(tweens, *black, 0, 5).OnStart([black] { black->Object().SetActive(true); }).OnComplete([black] {
    black->Object().SetActive(false);
  });
  goal->SetEnabled(false);
  for (const auto& task : todaysTask) {
    if (task) GetScene().Destroy(*task);
  }
  todaysTask.clear();
  GameEvents::Emit(*this, "nightStart", [] { return GameEvents::Fields{{"isS3Game", Store::isS3Game}}; });

  if (Store::isS3Game) {
    taskNumber_UI->text = "0";
    LineUpChallenge();
    PlaceNextTask();
    return;
  }
  // The story's start event takes the place of this first task on the nights that have one.
  SetStartEvent();
  LineUpThreats();
}

void LevelManager::PlaceNextTask() {
  const engine::Handle<engine::SceneObject> task = taskPlacer->GenerateTask(0);
  // An empty pool gives no task: the list and the map stay as they are.
  if (!task) return;
  // The newest task has to be last in the list: the challenge destroys the back entry when a task
  // is completed.
  todaysTask.push_back(task);
  ShowOnMap(*task);
}

// The order matters: the ray aims currentTask before Work advances it, and a fifth completion in
// Work can already be answered by GoalTest in the same frame.
void LevelManager::Update() {
  ReachTest();
  Work();
  ApproachTest();
  GoalTest();
  if (debugPC) DevelopmentInput();
}

void LevelManager::ReachTest() {
  const engine::SceneObject& eye = playerCamera->Object();
  engine::RaycastHit hit;
  const bool inReach = GetScene().System<engine::PhysicsWorld>().Raycast(
      eye.Position(), eye.Forward(), hit, kReach, GameLayers::kTaskMask, engine::QueryTriggerInteraction::UseGlobal);
  if (inReach) {
    hand->Object().SetActive(true);
    currentTask.Set(*hit.object);
    switch (currentTask.reqcuiredPhase) {
      case 1:
        taskOutline->sprite = ring_1;
        break;
      case 2:
        taskOutline->sprite = ring_2;
        break;
      case 3:
        taskOutline->sprite = ring_3;
        break;
      // Other phase numbers leave the ring picture as it was.
      default:
        break;
    }
  } else if (HandShown()) {
    // Reached only on the frame the task is lost, since the hand is hidden right after. Letting go
    // here ends a push that is still held, so Work does not go on with a task out of reach.
    PushHand(false);
    hand->Object().SetActive(false);
  }
}

void LevelManager::Work() {
  if (!isHandPushing) {
    SetObjectActive(taskProcess, false);
    return;
  }
  // A negative firstHeldAt_ means the hand has not been on the shown task yet. Only the first
  // frame of holding sets it, while heldSeconds_ adds up over several pushes.
  if (firstHeldAt_ < 0) firstHeldAt_ = engine::Time::time();
  heldSeconds_ += engine::Time::deltaTime();
  currentTask.Process(engine::Time::deltaTime());
  // An armed scare waits until the task is more than 0.7 done, then disarms itself so that the
  // following frames do not start it again.
  if (scaryTask && currentTask.value > 0.7f) {
    RunScare();
    scaryTask = false;
  }
  taskProcess->fillAmount = currentTask.value;
  if (currentTask.isComplete) CompleteTask();
}

void LevelManager::CompleteTask() {
  PushHand(false);
  if (currentTask.isDailyTask) {
    ++taskNumber;
    // Sent before the next task is shown, because ShowOnMap restarts the clock these fields read.
    // A task shown at 10 s and first held at 18 s gives a walkSeconds of 8, however often the hand
    // was lifted afterwards.
    GameEvents::Emit(*this, "taskDone", [this] {
      const float now = engine::Time::time();
      const float heldFrom = firstHeldAt_ < 0 ? now : firstHeldAt_;
      GameEvents::Fields fields{
          {"taskNumber", taskNumber},
          {"walkSeconds", heldFrom - shownAt_},
          {"holdSeconds", heldSeconds_},
          {"place", GameEvents::Position(currentTask.taskTarget ? *currentTask.taskTarget : PlayerObject())}};
      fields["kind"] = shownTask_ ? GameEvents::TaskKind(*shownTask_) : "";
      return fields;
    });
  }
  // A completion that does not count still rewrites the counter.
  taskNumber_UI->text = std::to_string(taskNumber) + "/5";

  if (Store::isS3Game) {
    taskNumber_UI->text = std::to_string(taskNumber);
    if (!todaysTask.empty() && todaysTask.back()) GetScene().Destroy(*todaysTask.back());
    PlaceNextTask();
    PlayPlayerSound("task");
    return;
  }
  // The first row that matches decides what follows; the story's rows stand between these.
  if (taskNumber == kTasksPerNight) {
    // This only lights the outline; GoalTest goes by taskNumber and does not look at it.
    goal->SetEnabled(true);
    PlayPlayerSound("task5");
    map->HideTaskFromMap();
    return;
  }
  // Where a completion leads to a story event, the event brings the next target.
  if (StoryRowApplies()) return;
  PlayPlayerSound("task");
  PlaceNextTask();
}

void LevelManager::GoalTest() {
  // The challenge has no goal, so its count may pass through five without ending anything.
  if (taskNumber != kTasksPerNight || Store::isS3Game) return;
  if (glm::distance(playerCamera->Object().Position(), goal->Object().Position()) < kGoalDistance) {
    // No longer 5, so the goal fires once.
    taskNumber = -1;
    // From here the night is won: no threat may still catch the player while the screen fades.
    gameUI->nightCleared = true;
    GameEvents::Emit(*this, "nightEnd", [] { return GameEvents::Fields{{"result", "cleared"}}; });
    RunClear();
  }
}

void LevelManager::DevelopmentInput() {
  engine::Input& input = GetRuntime().Service<engine::Input>();
  // Mouse presses count only while the hand is shown, as with the button itself; a push still held
  // when the task goes out of reach is ended by ReachTest.
  if (HandShown()) {
    if (input.GetMouseButtonDown(0)) {
      PushHand(true);
    } else if (input.GetMouseButtonUp(0)) {
      PushHand(false);
    }
  }
  if (input.GetKeyDown(engine::KeyCode::Tab)) map->ShowMap();
  if (input.GetKeyDown(engine::KeyCode::Escape)) {
    const bool locked = input.LockState() == engine::CursorLockMode::Locked;
    input.SetLockState(locked ? engine::CursorLockMode::Confined : engine::CursorLockMode::Locked);
    // locked still holds the state from before the switch: a locked cursor becomes confined and
    // visible, any other state becomes locked and hidden.
    input.SetCursorVisible(locked);
  }
}

// Holding starts and stops here, whether the button, the mouse, ReachTest or CompleteTask asks for
// it. A push only raises the flag and shows the pictures; the progress itself is made in Work.
void LevelManager::PushHand(bool isPushing) {
  isHandPushing = isPushing;
  SetObjectActive(taskProcess, isPushing);
  SetObjectActive(taskOutline, isPushing);
  if (!isPushing) {
    taskProcess->fillAmount = 0;
    // Progress falls back to the last finished step.
    currentTask.Reset();
  }
}

void LevelManager::RunScare() {
  engine::Image* scary = scaryImage.Get();
  engine::Tweens& tweens = GetScene().System<engine::Tweens>();
  // Softened for players sensitive to sudden flashes: dimmer, shorter, quieter, no rumble.
  const bool soft = Store::settings.softScares;
  // At 1 the picture holds for 0.2 s and fades over 0.3 s. At 0.4 it starts from alpha 0.4, holds
  // for 0.08 s and fades over 0.12 s.
  const float scale = soft ? kSoftScare : 1.0f;
  tweens.CreateSequence()
      .OnStart([this, scary, soft, scale] {
        scary->Object().SetActive(true);
        scary->color.a = scale;
        audioSource->clip = terrorAttack;
        if (soft) {
          audioSource->PlayOneShot(terrorAttack, scale);
        } else {
          audioSource->Play();
        }
        if (!soft) GetRuntime().Service<engine::Input>().Rumble(1, 0.4f);
      })
      .AppendInterval(0.2f * scale)
      .Append(ScreenFades::Alpha(tweens, *scary, 0, 0.3f * scale))
      .OnComplete([scary] { scary->Object().SetActive(false); })
      .SetTarget(*scary);
}

// Timed from the start of the sequence: black is full at 5 s, the day's line comes at 6 s, the
// tasks' line at 9 s and the button at 11 s. The player is moved only after the fade, so the jump
// happens behind the black screen.
void LevelManager::RunClear() {
  engine::Tweens& tweens = GetScene().System<engine::Tweens>();
  engine::Sequence& clear = tweens.CreateSequence();
  clear.OnStart([this] {
    gameUI->HideUIs(true);
    SetObjectActive(fadeBlackScreen, true);
    SetObjectActive(result, true);
  });
  clear.Append(ScreenFades::Alpha(tweens, *fadeBlackScreen, 1, 5));
  clear
      .AppendCallback([this] {
        // Out of the map, and held there.
        engine::SceneObject& player = PlayerObject();
        player.SetPosition({1000, 1000, 1000});
        if (auto* body = player.GetComponent<engine::Rigidbody>()) body->useGravity = false;
      })
      .AppendInterval(1)
      .AppendCallback([this] { result->text += engine::FillIn(resultDay, std::to_string(Store::nightIndex + 1)); })
      .AppendInterval(3)
      .AppendCallback([this] { result->text += resultTasks; })
      .AppendInterval(2)
      .AppendCallback([this] {
        SetObjectActive(tapToContinue, true);
        // With mouse look the cursor is locked and hidden; the button must be clickable.
        auto& input = GetRuntime().Service<engine::Input>();
        if (input.LockState() == engine::CursorLockMode::Locked) {
          input.SetLockState(engine::CursorLockMode::Confined);
          input.SetCursorVisible(true);
        }
      })
      .SetTarget(*this);
}

void LevelManager::OnTapToContinue() {
  // Hidden first, so that a second tap cannot advance nightIndex again while the next scene loads.
  SetObjectActive(tapToContinue, false);
  // nightIndex counts from 0, so 4 is the fifth and last night; it is not raised any further after
  // that.
  if (Store::nightIndex == 4) {
    Store::cleared = true;
    Store::Save();
    GetRuntime().Scenes().LoadScene("Ending");
  } else {
    ++Store::nightIndex;
    // Saved before the scene change, because Awake loads the store again and would undo an unsaved
    // step.
    Store::Save();
    GetRuntime().Scenes().LoadScene("NightStart");
  }
}

// The best score never drops: with 12 saved, a game of 9 keeps 12. A story night leaves here
// without saving.
void LevelManager::SaveChallengeScore() {
  if (!Store::isS3Game) return;
  Store::S3_maxScore = std::max(Store::S3_maxScore, taskNumber);
  Store::Save();
}

// A story retry needs no save here: the met flags were saved when their events happened, and
// SetStartEvent resumes from them.
void LevelManager::GameOverContinue() {
  SaveChallengeScore();
  GameEvents::Emit(*this, "retry");
  GetRuntime().Scenes().LoadScene("Game");
}

void LevelManager::GameOverQuit() {
  SaveChallengeScore();
  GetRuntime().Scenes().LoadScene("Title");
}

// The chimes are children of the player, found by name. A missing one is reported and the game
// goes on without the sound.
void LevelManager::PlayPlayerSound(const char* child) {
  engine::SceneObject* chime = PlayerObject().Find(child);
  auto* source = chime ? chime->GetComponent<engine::AudioSource>() : nullptr;
  if (!source) {
    ReportContentFault(PlayerObject().Path() + "/" + child + " has no audio source");
    return;
  }
  source->Play();
}

// The camera must sit directly below the player object, since its parent is used without a check.
engine::SceneObject& LevelManager::PlayerObject() const { return *playerCamera->Object().Parent(); }

// Asks for the state in the hierarchy, so a hand below a hidden parent counts as not shown.
bool LevelManager::HandShown() const { return hand->Object().ActiveInHierarchy(); }

}  // namespace game
