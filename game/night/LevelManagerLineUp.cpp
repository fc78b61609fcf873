// The night director's line-up: which threats take part in the night, where the strange guys start, and the flood.
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/SceneObject.h"
#include "game/night/LevelManager.h"
#include "game/night/NightPlan.h"
#include "game/player/PlayerController.h"
#include "game/progress/CrossScenesInformation.h"
#include "game/threats/StrangeGuy.h"
#include "game/threats/Trapper.h"
#include "game/threats/hang.h"

namespace game {

namespace {

using Store = CrossScenesInformation;

}  // namespace

// Only the first strange guy goes through EnableStrangeGuy, which also switches on his agent and
// footsteps; the other two are just activated, set walking and given a key. The spots are drawn
// separately, so two of them may get the same one.
void LevelManager::LineUpChallenge() {
  EnableStrangeGuy(true, false);
  for (engine::SceneObject* other : {strangeGuy2.Get(), strangeGuy3.Get()}) {
    other->SetActive(true);
    PlayState(*other, "HumanoidWalk");
    if (auto* guy = other->GetComponent<StrangeGuy>()) guy->DirectNextKey();
  }
  for (engine::SceneObject* guy : {strangeGuy.Get(), strangeGuy2.Get(), strangeGuy3.Get()}) PlaceOnSpot(*guy);
}

void LevelManager::LineUpThreats() {
  const NightPlan& tonight = NightPlan::Of(Store::nightIndex);
  EnableStrangeGuy(tonight.strangeGuy, false);
  if (auto* trapper = RequireComponent<Trapper>()) trapper->trapEnabled = tonight.trapper;
  // The third night's plan has hanged off; d3_UnleathCurse turns it on later in that night.
  if (auto* figure = RequireComponent<hang>()) figure->hangedEnabled = tonight.hanged;
  if (tonight.flood) {
    Special("bloodFlood").SetActive(true);
    if (auto* controller = PlayerObject().GetComponent<PlayerController>()) controller->isWaterInStage = true;
  }
  if (tonight.strangeGuyFromSpots) PlaceOnSpot(*strangeGuy);
}

void LevelManager::EnableStrangeGuy(bool enable, bool run) {
  // False means leave him alone, not hide him: on the first night he may already be waiting where
  // d1_backToCracked put him.
  if (!enable) return;
  strangeGuy->SetActive(true);
  if (auto* agent = strangeGuy->GetComponent<engine::NavMeshAgent>()) agent->SetEnabled(true);
  PlayState(*strangeGuy, run ? "HumanoidRun" : "HumanoidWalk");
  if (auto* guy = strangeGuy->GetComponent<StrangeGuy>()) guy->DirectNextKey();
  if (auto* footsteps = strangeGuy->GetComponent<engine::AudioSource>()) footsteps->SetEnabled(true);
}

void LevelManager::PlayState(engine::SceneObject& figure, const char* state) {
  if (auto* animator = figure.GetComponent<engine::Animator>()) animator->Play(state);
}

// strangeGuySpots must not be empty, as the drawn index is used directly. Only x and z come from
// the marker: one at (12, 3, -4) puts the figure at (12, 0, -4).
void LevelManager::PlaceOnSpot(engine::SceneObject& guy) const {
  const engine::Vec3 spot =
      strangeGuySpots[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(strangeGuySpots.size())))]
          ->Position();
  guy.SetPosition({spot.x, 0, spot.z});
}

}  // namespace game
