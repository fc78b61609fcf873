#include "autoplay/BotThreats.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/night/LevelManager.h"
#include "game/threats/Skinny.h"
#include "game/threats/StrangeGuy.h"
#include "game/threats/Threat.h"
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
  // Who runs at the player and who walks a round, from the scene's live threats; the hanged figure and the trap
  // sit on the director's object.
  scene.Live<game::Threat>().ForEach([&t](const game::Threat& threat) {
    const bool pursuing = threat.Pursuing();
    if (!pursuing && !threat.Patrolling()) return;
    Figure figure = FigureOf(threat.Figure());
    figure.audible = threat.Heard();
    (pursuing ? t.chasing : t.patrolling).push_back(figure);
  });
  if (const auto* figure = director.Object().GetComponent<game::hang>()) {
    if (figure->hanged && figure->hanged->ActiveInHierarchy()) t.hanged = figure->hanged.Get();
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
