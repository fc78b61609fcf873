#include "autoplay/BotThreats.h"

#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/night/LevelManager.h"
#include "game/threats/Skinny.h"
#include "game/threats/StrangeGuy.h"
#include "game/threats/Trapper.h"
#include "game/threats/hang.h"
#include "game/threats/trapGoal.h"

namespace autoplay {

namespace {

BotThreats::Figure FigureOf(const engine::SceneObject& object) {
  return {&object, object.Name(), object.Position(), object.Forward()};
}

}  // namespace

BotThreats BotThreats::Of(const engine::Scene& scene, const game::LevelManager& director) {
  BotThreats t;
  // The director holds every strange guy, asleep or not, and the hanged figure and the trap sit on its object:
  // nothing needs looking for in the scene.
  for (const auto* handle : {&director.strangeGuy, &director.strangeGuy2, &director.strangeGuy3}) {
    const engine::SceneObject* object = handle->Get();
    const game::StrangeGuy* guy = object ? object->GetComponent<game::StrangeGuy>() : nullptr;
    if (!guy) continue;
    if (!object->ActiveInHierarchy() || guy->killedPlayer || !guy->navmesh || !guy->navmesh->Enabled()) continue;
    Figure figure = FigureOf(*object);
    // A running pursuer is loud; one walking his round is heard only while his footsteps play.
    figure.audible = guy->chasing || (guy->chaseAudio && guy->chaseAudio->IsPlaying());
    (guy->chasing ? t.chasing : t.patrolling).push_back(figure);
  }
  if (const auto* figure = director.Object().GetComponent<game::hang>()) {
    if (figure->hanged && figure->hanged->ActiveInHierarchy()) t.hanged = figure->hanged.Get();
    if (figure->girl && figure->girl->ActiveInHierarchy()) {
      // Her release is told aloud, and she comes straight for the player.
      Figure girl = FigureOf(*figure->girl);
      girl.audible = true;
      t.chasing.push_back(girl);
    }
  }
  if (const auto* skinny = scene.Live<game::Skinny>().First()) t.skinny = &skinny->Object();
  t.trapper = director.Object().GetComponent<game::Trapper>();
  // Only the field the player stands in matters, and it is live then.
  if (const auto* goal = scene.Live<game::trapGoal>().First()) t.trapGoal = &goal->Object();
  return t;
}

std::vector<engine::Vec3> BotThreats::PatrolPoints(const game::LevelManager& director) {
  std::vector<engine::Vec3> points;
  const engine::SceneObject* object = director.strangeGuy.Get();
  if (const game::StrangeGuy* guy = object ? object->GetComponent<game::StrangeGuy>() : nullptr) {
    for (const auto& key : guy->keys) {
      if (key) points.push_back(key->Position());
    }
  }
  return points;
}

bool BotThreats::Trapping() const { return trapper && trapper->isTrapping; }

}  // namespace autoplay
