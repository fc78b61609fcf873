#pragma once

#include <vector>

namespace engine {
class Outline;
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

// The school's objects that the game scene's builder places things by or hands to components.
// All of them lie under the root "school"; the markers under "school/markers".
struct SchoolObjects {
  engine::SceneObject* root = nullptr;
  engine::SceneObject* playerStart = nullptr;
  // The exit door's highlight, off at first; its object stands at the goal ("school/exitDoor").
  engine::Outline* goal = nullptr;
  // "school/nav_keys": its children are the patrol points, spread over every storey.
  engine::SceneObject* navKeys = nullptr;
  engine::SceneObject* trapfield = nullptr;      // the trap field's start, on its floor
  engine::SceneObject* trapGoal = nullptr;       // the trap field's goal: a box collider, drawn faintly glowing
  engine::SceneObject* crackedWindow = nullptr;  // the middle of the cracked window's pane
  engine::SceneObject* newWindow = nullptr;      // where the replacement glass leans
  engine::SceneObject* storyPointLeft = nullptr;
  engine::SceneObject* storyPointBack = nullptr;
  engine::SceneObject* strangeGuyWait = nullptr;
  engine::SceneObject* lockerPlace = nullptr;
  engine::SceneObject* trashPlace = nullptr;
  std::vector<engine::SceneObject*> strangeGuySpots;
  std::vector<engine::SceneObject*> distributionPoints;  // where the pre-placed handouts stand
};

// The school of the game scene: per storey and surface kind one drawn mesh ("school/floor0/wall", ...),
// one static mesh collider for the shell ("school/colliders") and one per storey for the furniture's boxes
// ("school/furniture/floor0", ...), the exit door, the markers, and
// the navigation mesh in the scene's navigation world (from the app's cache folder when there is one).
SchoolObjects BuildSchool(engine::Scene& scene);

// The last night's flood, a dark red surface over the ground floor, inactive, named "bloodFlood".
engine::SceneObject& BuildBloodFlood(engine::Scene& scene, engine::SceneObject* parent);

}  // namespace content
