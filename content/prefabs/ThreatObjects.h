#pragma once

#include "engine/scene/Scene.h"

namespace content {

struct GameHud;
struct PlayerObjects;
struct SchoolObjects;
class SoundBank;
class TextureBank;

// The threats of the game scene, each a figure with its own components, in the states the night director expects:
//   "strangeGuy", "strangeGuy2", "strangeGuy3": the pursuers, inactive, their agents and footsteps off until the
//     director brings them in (the second and third only in the challenge), sharing the patrol points;
//   "girl", inactive until the hanged figure turns into her; "hanged", the figure, inactive until it appears;
//   "skinny": standing at the end of the store room upstairs, from the fourth night on;
// and, beside the director, the Trapper and hang components, with the trap field's goal wired to the Trapper.
// Every threat stands on game::GameLayers::kThreat, which meets nothing but the player.
struct ThreatObjectsOut {
  engine::SceneObject* strangeGuy = nullptr;
  engine::SceneObject* strangeGuy2 = nullptr;
  engine::SceneObject* strangeGuy3 = nullptr;
};

class ThreatObjects {
 public:
  // Pursuers walk slower than the player and run a little slower than the player's forward speed.
  static constexpr float kPatrolSpeed = 2.2f;
  static constexpr float kChaseSpeed = 6.5f;
  static constexpr float kGirlSpeed = 5.0f;
  // Where the strange guys stand until the director places them: upstairs at the far side of the school from the
  // player's start (the story moves the first night's to the cracked window).
  static constexpr engine::Vec3 kStrangeGuyStart{20.0f, 4.0f, -19.5f};
  // Where the skinny waits, facing the store room's door.
  static constexpr engine::Vec3 kSkinnyPlace{42.3f, 4.0f, -8.7f};

  static ThreatObjectsOut Build(engine::Scene& scene, const SchoolObjects& school, const PlayerObjects& player,
                                const GameHud& hud, engine::SceneObject& director, SoundBank& sounds,
                                TextureBank& textures);
};

}  // namespace content
