#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Handle.h"
#include "game/threats/Threat.h"

namespace engine {
class AudioSource;
class Image;
class ReferenceList;
class SceneObject;
}  // namespace engine

namespace game {

class GameUI;
class Trapper;

// The hanged figure: now and then it hangs in the open a few units ahead of the player, above eye level. Looking
// at it feeds a hatred that lasts the whole night and shows as the scare picture; looking away makes it vanish
// until its next appearance; once the player has looked for more than five seconds in all, it turns into the
// girl, who hunts the player down. Sits beside the night director and the overlay.
class hang : public Threat {
 public:
  static constexpr float hatredLimit = 5.0f;
  static constexpr float minHangedInterval = 25;
  static constexpr float maxHangedInterval = 80;
  // Nothing may stand closer than this straight ahead for the figure to appear.
  static constexpr float kClearance = 6;

  // Set by the scene's content.
  engine::Handle<engine::SceneObject> playerCamera;
  engine::Handle<engine::SceneObject> hanged;  // carries the creak's audio source and its own collider
  engine::Handle<engine::SceneObject> girl;
  engine::Handle<engine::Image> scare;
  engine::AudioClipRef girlWarning;
  // What the captions say while the warning plays on the player's source.
  std::string girlWarningCaption;
  // What the overlay says when the figure turns into the girl.
  std::string foundMessage;

  bool hangedEnabled = false;
  engine::Handle<engine::AudioSource> playerAudio;
  engine::Handle<GameUI> gameUI;
  // The trap beside it, when the scene has one: no figure hangs in the trap field.
  engine::Handle<Trapper> trapper;
  // Seconds the player has looked at the figure in this scene; never lowered.
  float hatred = 0;
  float generateInterval = 60;
  float generateTime = 0;
  bool startHating = false;

  void DeclareReferences(engine::ReferenceList& references) const override;
  void Start() override;
  void Update() override;

  std::string ThreatName() const override { return "hanged"; }
  const engine::SceneObject& Figure() const override;
  State DescribeState() const override { return {{"hatred", hatred}, {"startHating", startHating}}; }

  // Tries to make the figure appear; gives up when something stands within kClearance ahead.
  void Hang();

 private:
  void LetGirlOut();
  void Vanish();
  void FadeScareOut();
};

}  // namespace game
