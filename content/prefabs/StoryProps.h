#pragma once

#include "engine/scene/Scene.h"

namespace content {

struct SchoolMap;
class SoundBank;
class TextureBank;

// The story's props under one parent, "specialObjects", in the states the story starts from:
//   "crackedWindow" (its sound) with "window", the pane: a task object off the task layer, its highlight off,
//     and "windowCover", cardboard over the pane, inactive;
//   "crack" over the pane, inactive;
//   "newWindow", the replacement glass leaning in the library, inactive, with its task object "glass";
//   "huda", the special charm, inactive, with its task object "image";
//   "enemyCamera1", "enemyCamera2", the cut-scenes' cameras, inactive, each watching where the story has
//     just put the player (the locker room, the trash in the main corridor).
// The last night's flood, "bloodFlood", is the school's (BuildBloodFlood) and joins them there.
struct StoryPropObjects {
  engine::SceneObject* specialObjects = nullptr;
  engine::SceneObject* crackedWindow = nullptr;
  engine::SceneObject* window = nullptr;
  engine::SceneObject* windowCover = nullptr;
  engine::SceneObject* crack = nullptr;
  engine::SceneObject* newWindow = nullptr;
  engine::SceneObject* huda = nullptr;
  engine::SceneObject* enemyCamera1 = nullptr;
  engine::SceneObject* enemyCamera2 = nullptr;
};

class StoryProps {
 public:
  // Where the special charm hangs: on the north corridor's wall, which stays solid at picture height.
  static constexpr engine::Vec3 kHudaPlace{30.0f, 1.5f, 20.98f};

  static StoryPropObjects Build(engine::Scene& scene, const SchoolMap& map, TextureBank& textures, SoundBank& sounds);
};

}  // namespace content
