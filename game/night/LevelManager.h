#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/tasks/TaskObject.h"

namespace engine {
class AudioSource;
class Button;
class Camera;
class Image;
class Outline;
class ReferenceList;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class GameUI;
class Map;
class TaskPlacer;

// The night director: runs one story night, or one game of the challenge mode, in the game scene. It sets the
// night up when the scene starts, and every frame finds and works tasks with the hand button, counts them,
// opens the goal after the fifth and plays the clear sequence; it also holds the clear screen's and the
// game-over panel's buttons.
//
// What the game scene provides (set by the content, like an editor):
// - on the director's own object, beside this component: TaskPlacer, Map and GameUI;
// - playerCamera: the Camera on "player/MainCamera"; the player object "player" has a Rigidbody and the
//   children "task" and "task5", each with an AudioSource and a clip (the chimes);
// - hand: a Button, inactive, whose onPress and onRelease call PushHand(true) and PushHand(false);
// - taskProcess: a Filled, Radial360 Image (the progress ring); taskOutline: an Image beside it; both inactive;
// - scaryImage: a full-screen Image, inactive; audioSource and terrorAttack: where and what the scare plays;
// - fadeBlackScreen: a full-screen black Image at alpha 1 (it fades out as the night begins), drawn under the
//   clear screen's text and button;
// - taskNumber_UI: the counter Text, the same one as GameUI's taskNumber;
// - goal: an Outline on the goal object, whose position is the goal;
// - result: the clear screen's Text with its opening text, inactive; tapToContinue: its Button, inactive,
//   whose onClick calls OnTapToContinue;
// - ring_1, ring_2, ring_3: the outline pictures for tasks of 1, 2 and 3 steps;
// - the game-over panel (GameUI's gameOver) holds two Buttons calling GameOverContinue and GameOverQuit;
// - task objects carry a collider on GameLayers::kTask and sit below an object named after their kind.
class LevelManager : public engine::Component {
 public:
  // The story's events; the night starts at `start`.
  enum class Event : std::int32_t {
    start,
    d1_putCracked,
    d1_confirmCracked,
    d1_leftFromCracked,
    d1_backToCracked,
    d1_meetStrangeGuy,
    d2_start,
    d2_put2ndTask,
    d2_put3rdTask,
    d2_firstTrap,
    d3_hudaTask,
    d3_UnleathCurse,
  };

  // The reach test looks this far ahead of the camera, on the task layer only.
  static constexpr float kReach = 2;
  static constexpr int kTasksPerNight = 5;
  // How much of the scare's brightness, length and loudness a player who softened scares gets.
  static constexpr float kSoftScare = 0.4f;
  // The clear sequence begins within this distance of the goal.
  static constexpr float kGoalDistance = 5;

  // Set by the scene's content.
  engine::Handle<engine::Camera> playerCamera;
  engine::Handle<engine::Button> hand;
  engine::Handle<engine::Image> taskProcess;
  engine::Handle<engine::Image> taskOutline;
  engine::Handle<engine::Image> scaryImage;
  engine::Handle<engine::AudioSource> audioSource;
  engine::AudioClipRef terrorAttack;
  engine::Handle<engine::Image> fadeBlackScreen;
  engine::Handle<engine::Text> taskNumber_UI;
  engine::Handle<engine::Outline> goal;
  engine::Handle<engine::Text> result;
  engine::Handle<engine::Button> tapToContinue;
  engine::SpriteRef ring_1;
  engine::SpriteRef ring_2;
  engine::SpriteRef ring_3;
  engine::Handle<engine::SceneObject> specialObjects;
  engine::Handle<engine::SceneObject> strangeGuy;
  engine::Handle<engine::SceneObject> strangeGuy2;
  engine::Handle<engine::SceneObject> strangeGuy3;
  // What the night says: the broken window's message, and the clear screen's lines ("{}" the day's number).
  std::string brokenWindowMessage;
  std::string resultDay;
  std::string resultTasks;
  // Markers of the school's map: passing storyPointLeft tells that the player has left the cracked window,
  // reaching storyPointBack again brings the strange guy out at strangeGuyWait; the second night's locker and
  // trash stand at lockerPlace and trashPlace; a strange guy may start at one of strangeGuySpots from the third
  // night on, and in the challenge.
  engine::Handle<engine::SceneObject> storyPointLeft;
  engine::Handle<engine::SceneObject> storyPointBack;
  engine::Handle<engine::SceneObject> strangeGuyWait;
  engine::Handle<engine::SceneObject> lockerPlace;
  engine::Handle<engine::SceneObject> trashPlace;
  std::vector<engine::Handle<engine::SceneObject>> strangeGuySpots;

  // Taken from the director's own object when the scene starts.
  engine::Handle<Map> map;
  engine::Handle<TaskPlacer> taskPlacer;
  engine::Handle<GameUI> gameUI;

  bool isHandPushing = false;
  // Arms a one-shot scare; cleared when it fires.
  bool scaryTask = false;
  // Tasks counted tonight (the challenge's score); -1 once the clear sequence has begun.
  std::int32_t taskNumber = 0;
  // Tonight's placed task objects, in placement order.
  std::vector<engine::Handle<engine::SceneObject>> todaysTask;
  // The one task record, aimed at whatever task object is in reach.
  TaskObject currentTask;
  engine::Vec3 nextEventPosition{0};
  Event eventPhase = Event::start;
  bool isNextEventPosActive = false;
  // Mouse, Tab and Escape work as on a PC.
  bool debugPC = false;

  void DeclareReferences(engine::ReferenceList& references) const override;
  void Awake() override;
  void Start() override;
  void Update() override;

  // Enacts a story event, then makes it the current one.
  void SetEvent(Event phaseToSet);

  // The hand button pressed (true) or let go (false).
  void PushHand(bool isPushing);
  // The clear screen's button: on to the next night, or to the ending after the last.
  void OnTapToContinue();
  // The game-over panel's buttons: the challenge keeps its best score, then the night starts over or the title.
  void GameOverContinue();
  void GameOverQuit();

 private:
  void StartNight();
  // Tonight's next task from the placer, listed and shown on the map; nothing when the pool is used up.
  void PlaceNextTask();
  void ReachTest();
  void Work();
  void CompleteTask();
  void GoalTest();
  void DevelopmentInput();
  // The story: the event a story night starts with, the events tasks lead to, and story points the player nears.
  void SetStartEvent();
  bool StoryRowApplies();
  void ApproachTest();
  void SetCounterToTwo();
  // Shows the task's ring on the map and starts its clock for the event of its completion.
  void ShowOnMap(engine::SceneObject& task);
  void RunCutScene(const char* cameraName);
  engine::SceneObject& Special(const char* path) const;
  // The threats of the night.
  void LineUpThreats();
  void LineUpChallenge();
  void EnableStrangeGuy(bool enable, bool run);
  void PlaceOnSpot(engine::SceneObject& strangeGuy) const;
  // Plays an animation state on a figure that has an animator.
  static void PlayState(engine::SceneObject& figure, const char* state);
  void RunScare();
  void RunClear();
  void SaveChallengeScore();
  void PlayPlayerSound(const char* child);
  engine::SceneObject& PlayerObject() const;
  bool HandShown() const;

  // The task last shown on the map: when, when the hand first went on it, and how long it was held in all.
  engine::Handle<engine::SceneObject> shownTask_;
  float shownAt_ = 0;
  float firstHeldAt_ = -1;
  float heldSeconds_ = 0;
};

}  // namespace game
