#pragma once

#include "engine/scene/SceneObject.h"

namespace content {

class TextureBank;

// The bodies of the threats, built onto a root that already carries the threat's own components; the
// root's origin is where the figure stands (the hanged figure's is the rope's top). Each figure faces
// its root's +z, moves by the states of an engine::Animator on the root, and the pursuers and the skinny
// carry an inactive child "MainCamera" (above the player's camera, with a dim light and a listener of
// its own, since the player's torch and ears go with the player's camera) that frames its face for the
// kill.
class ThreatBodies {
 public:
  // A gaunt man of 1.9 in a long dark coat, pale-faced. States "HumanoidWalk" (first), "HumanoidRun",
  // "killPlayer" (a lunge with the arms up, once), "turnSlow" (the head, then the body turning a quarter
  // right, toward +x, over 2 s, once).
  static void StrangeGuy(engine::SceneObject& root, TextureBank& textures);
  // A girl of 1.45, white dress, long black hair. States "HumanoidRun" (first), "GirlKillPlayer".
  static void Girl(engine::SceneObject& root, TextureBank& textures);
  // The hanged girl: a rope from the root down through the ceiling to her neck, her head some 2.4 below
  // the root and her feet 3.8 below, hair over her bowed face. One looping state "hang": a slow sway and
  // twist, turned to face the active camera whichever way the root is turned. The root gets a trigger box
  // on game::GameLayers::kHanged round the body and the rope, wide enough that a ray from a viewer 3 away toward
  // the root meets it below a 3.8 m ceiling.
  static void Hanged(engine::SceneObject& root, TextureBank& textures);
  // A faceless, starved thing 2.6 tall with arms to its knees. States "SkinnyIdle" (first, a sway),
  // "SkinnyKillPlayer".
  static void Skinny(engine::SceneObject& root, TextureBank& textures);
};

}  // namespace content
