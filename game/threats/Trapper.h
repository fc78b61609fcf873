#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Handle.h"
#include "game/threats/Threat.h"

namespace engine {
class Light;
class ReferenceList;
class SceneObject;
}  // namespace engine

namespace game {

class GameUI;

// The unseen threat that pulls the player out of the school into the trap field: the light flickers and dies,
// the player stands at the field's start facing one of four ways and must find its goal, one to four times,
// and is then put back where the trap began, with the view and the light as they were. Traps come at random
// intervals while trapEnabled is set, or at once through Trap. Sits beside the night director and the overlay.
class Trapper : public Threat {
 public:
  static constexpr float minTrapInterval = 50.0f;
  static constexpr float maxTrapInterval = 120.0f;
  static constexpr std::int32_t trapPhaseLimit = 4;

  // Set by the scene's content.
  engine::Handle<engine::SceneObject> player;
  engine::Handle<engine::SceneObject> trapfield;  // the field's start
  engine::Handle<engine::Light> playerLight;

  float trapInterval = 100;
  float trapGenerateTime = 0;
  bool isTrapping = false;
  engine::Vec3 beforePosition{0};
  std::int32_t trapPhaseLimit_thisTime = 0;
  std::int32_t currentPhase = 0;
  float beforeLightIntensity = 0;
  engine::Vec3 beforeCameraRotation{0};
  bool trapEnabled = false;
  engine::Handle<GameUI> gameUI;

  void DeclareReferences(engine::ReferenceList& references) const override;
  void Start() override;
  void Update() override;

  std::string ThreatName() const override { return "trapper"; }
  State DescribeState() const override {
    return {{"isTrapping", isTrapping},
            {"currentPhase", currentPhase},
            {"trapPhaseLimit_thisTime", trapPhaseLimit_thisTime}};
  }

  void Trap();
  // The next run from the field's start, or the release after the last.
  void SetPlayerInTrap();
  void SetPlayerOutTrap();

 private:
  engine::SceneObject& PlayerCamera() const;
};

}  // namespace game
