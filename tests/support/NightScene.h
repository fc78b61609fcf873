#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Outline.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/night/LevelManager.h"
#include "game/tasks/TaskPlacer.h"
#include "game/threats/Trapper.h"
#include "game/threats/hang.h"
#include "tests/support/NightHud.h"
#include "tests/support/ScriptedInput.h"

namespace testsupport {

// How a night fixture starts: the stored record's night, the challenge switch and the director's editor switches.
struct NightOptions {
  int nightIndex = 3;
  bool challenge = false;
  bool scaryTask = false;
  bool debugPC = false;
  unsigned seed = 7;
  // The story's three checkpoints, all met.
  bool checkpoints = false;
};

// A small game scene wired like the real one: a floor, a wall, the player with its camera and chimes, the
// director's object (TaskPlacer with little task templates, Map, GameUI, LevelManager), the overlay and the
// clear screen, a goal, and two fixed task objects (one on the task layer, one on layer 0). The scenes the
// buttons lead to ("NightStart", "Ending", "Title") are registered empty. Input is scripted.
class NightScene {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;
  // Where the fixed things stand, away from the placement lines.
  static inline const engine::Vec3 kGoal{-100, 0, -100};
  static inline const engine::Vec3 kFixedTask{-100, 1.5f, 100};
  static inline const engine::Vec3 kLayer0Task{-110, 1.5f, 100};
  static inline const engine::Vec3 kWall{-100, 1.5f, 99};  // just in front of the fixed task, seen from -z
  // The story's props where the school has them.
  static inline const engine::Vec3 kCrackedWindow{10.5f, 1.6f, 21};
  static inline const engine::Vec3 kNewWindow{-2, 0.6f, 10};
  static inline const engine::Vec3 kHuda{30, 1.5f, 20.98f};

  explicit NightScene(NightOptions options = {});
  ~NightScene();
  NightScene(const NightScene&) = delete;
  NightScene& operator=(const NightScene&) = delete;

  void Step(int frames = 1);
  void Run(float seconds) { runtime.RunFor(seconds, kFrame); }
  // The camera distance units in front of the object's centre, looking at it along the object's own forward.
  void Aim(const engine::SceneObject& target, float distance = 1);
  void LookAway();
  // Fingers on the hand button.
  void PressHand();
  void ReleaseHand();
  // Press, hold for the given time, let go and take one more frame.
  void Hold(float seconds);
  // Aims at each part of a placed task still to do and holds until it is done.
  void Finish(const engine::SceneObject& placedTask);

  // A task object on the task layer below a parent named after its kind, in the running game scene.
  engine::SceneObject& AddTaskObject(const char* kind, engine::Vec3 position);
  // The task objects (layer 3) at or below a placed task's root, in tree order.
  static std::vector<engine::SceneObject*> TaskObjectsOf(const engine::SceneObject& root);
  std::string SceneName() const;
  std::string PlacedKind(std::size_t index) const;

  engine::Runtime runtime;
  ScriptedInput input;
  // Set anew each time the game scene is built.
  game::LevelManager* director = nullptr;
  game::TaskPlacer* placer = nullptr;
  game::Trapper* trapper = nullptr;
  game::hang* figure = nullptr;
  NightHud hud;
  NightMap map;
  engine::SceneObject* player = nullptr;
  engine::Camera* camera = nullptr;
  engine::AudioSource* taskChime = nullptr;
  engine::AudioSource* task5Chime = nullptr;
  engine::Button* hand = nullptr;
  engine::Image* taskProcess = nullptr;
  engine::Image* taskOutline = nullptr;
  engine::Image* scaryImage = nullptr;
  engine::AudioSource* scarySound = nullptr;
  engine::Image* fadeBlackScreen = nullptr;
  engine::Text* result = nullptr;
  engine::Button* tapToContinue = nullptr;
  engine::Outline* goal = nullptr;
  engine::SceneObject* fixedTask = nullptr;
  engine::SceneObject* layer0Task = nullptr;
  engine::SceneObject* window = nullptr;  // the cracked window's pane
  engine::SpriteRef rings[3];
  engine::AudioClipRef terror;

  static constexpr const char* kResultText = "RESULT\n";

 private:
  void Build(engine::Scene& scene, const NightOptions& options);
  void BuildStoryProps(engine::Scene& scene, engine::SceneObject& special);
  // Where the school's map puts the story's places and the strange guys' spots, as markers the director gets.
  void BuildMarkers(engine::Scene& scene);
  void BuildThreats(engine::Scene& scene, engine::SceneObject& directorObject, engine::SceneObject& eye);
  engine::Vec2 HandScreenPosition() const;
};

}  // namespace testsupport
