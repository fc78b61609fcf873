/*
 * Springs a trap on the player after a random wait: the light flickers and dims, and the player is
 * moved to the trap field. Trap saves position, view and light, and the end of its tween sequence
 * makes the first call to SetPlayerInTrap. Each further call counts as another pass, until the
 * drawn number is exceeded and SetPlayerOutTrap restores what was saved. The wait is timed only
 * while no trap is running.
 */
#include "game/threats/Trapper.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/scene/ReferenceList.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/hud/GameUI.h"
#include "game/progress/GameEvents.h"
#include "game/threats/KillSequence.h"

namespace game {

namespace {

constexpr float kFlicker = 0.2f;
constexpr float kDimming = 1.0f;

}  // namespace

void Trapper::DeclareReferences(engine::ReferenceList& references) const {
  references.Required("player", player);
  references.Required("trapfield", trapfield);
  references.Required("playerLight", playerLight);
}

void Trapper::Start() {
  gameUI = RequireComponent<GameUI>();
  // PlayerCamera dereferences this child without a test, so its absence must switch the component
  // off here.
  const bool cameraThere = KillSequence::ChildCamera(*this, *player) != nullptr;
  if (!gameUI || !cameraThere) {
    SetEnabled(false);
    return;
  }
  trapInterval = engine::Random::Range(minTrapInterval, maxTrapInterval);
}

void Trapper::Update() {
  if (isTrapping || !trapEnabled) return;
  trapGenerateTime += engine::Time::deltaTime();
  if (trapGenerateTime > trapInterval) Trap();
}

void Trapper::Trap() {
  // The elapsed time is kept on this return, so Update tries again every frame until the threats
  // stop resting.
  if (gameUI->ThreatsRest()) return;
  engine::Tweens& tweens = GetScene().System<engine::Tweens>();
  engine::Light* light = playerLight.Get();
  engine::Sequence& flicker = tweens.CreateSequence();
  // The sequence takes 1.4 s: 0.2 dark, 0.2 lit, then 1.0 of dimming to 0. The intensity has to be
  // saved at its start, before the dimming changes it.
  flicker
      .OnStart([this, light] {
        beforeLightIntensity = light->intensity;
        beforeCameraRotation = PlayerCamera().LocalEulerAngles();
        light->Object().SetActive(false);
      })
      .AppendInterval(kFlicker)
      .AppendCallback([light] { light->Object().SetActive(true); })
      .AppendInterval(kFlicker)
      .Append(tweens
                  .To([light] { return light->intensity; }, [light](float intensity) { light->intensity = intensity; },
                      0, kDimming)
                  .SetTarget(*light))
      .OnComplete([this] { SetPlayerInTrap(); })
      .SetTarget(*this);

  // Taken now, not when the flicker ends, so the player returns to where he stood when the trap
  // began, even if he walks on meanwhile.
  beforePosition = player->Position();
  // The integer range leaves out its upper bound, so the added 1 lets the limit itself be drawn.
  trapPhaseLimit_thisTime = engine::Random::Range(1, trapPhaseLimit + 1);
  currentPhase = 0;
  // Set before the flicker has played, or Update would start another trap during it.
  isTrapping = true;
  GameEvents::Emit(*this, "trapBegin", [this] { return GameEvents::Fields{{"passes", trapPhaseLimit_thisTime}}; });
  gameUI->map->SetActive(false);
  gameUI->mapButton->SetActive(false);
  gameUI->eye->SetActive(true);
}

void Trapper::SetPlayerInTrap() {
  // A trap whose flicker was running at the kill, or at the clear, leaves the player where he is.
  if (gameUI->ThreatsRest()) return;
  ++currentPhase;
  // With 2 passes drawn, calls 1 and 2 put the player at the start of the field and call 3 lets
  // him out.
  if (currentPhase > trapPhaseLimit_thisTime) {
    SetPlayerOutTrap();
    return;
  }
  const engine::Vec3 start = trapfield->Position();
  player->SetPosition({start.x, start.y + 1, start.z});
  const int facing = engine::Random::Range(0, 4);
  // One of 0, 90, 180 or 270 degrees; the zeros also level the view.
  PlayerCamera().SetLocalEulerAngles({0, 90.0f * static_cast<float>(facing), 0});
}

void Trapper::SetPlayerOutTrap() {
  engine::Light* light = playerLight.Get();
  GetScene()
      .System<engine::Tweens>()
      .CreateSequence()
      .OnStart([this, light] {
        // The dimming left the light at 0, so its intensity must be back before the blink can
        // show.
        PlayerCamera().SetLocalEulerAngles(beforeCameraRotation);
        light->intensity = beforeLightIntensity;
      })
      .AppendInterval(kFlicker)
      .AppendCallback([light] { light->Object().SetActive(false); })
      .AppendInterval(kFlicker)
      .AppendCallback([light] { light->Object().SetActive(true); })
      .SetTarget(*this);

  player->SetPosition(beforePosition);
  isTrapping = false;
  GameEvents::Emit(*this, "trapEnd", [this] { return GameEvents::Fields{{"passes", trapPhaseLimit_thisTime}}; });
  // The next wait is counted from the release, with a newly drawn length.
  trapGenerateTime = 0;
  gameUI->mapButton->SetActive(true);
  gameUI->eye->SetActive(false);
  trapInterval = engine::Random::Range(minTrapInterval, maxTrapInterval);
}

engine::SceneObject& Trapper::PlayerCamera() const { return *player->Find("MainCamera"); }

}  // namespace game
