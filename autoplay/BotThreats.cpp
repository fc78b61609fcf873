/*
 * Takes a snapshot of the night's threats from the scene and the director. Each figure carries
 * copies of its name, position and facing beside a borrowed object pointer, while the lone
 * pointers stay null when nothing fits. The borrowed pointers are good only while the scene keeps
 * those objects, so a snapshot is meant to be taken anew.
 */
#include "autoplay/BotThreats.h"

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
  for (const game::StrangeGuy* guy : scene.FindComponents<game::StrangeGuy>(true)) {
    // Filled before the checks below, so a guy who is inactive or out of play still supplies the
    // points. The first one with a usable key settles the list.
    if (t.patrolPoints.empty()) {
      for (const auto& key : guy->keys) {
        if (key) t.patrolPoints.push_back(key->Position());
      }
    }
    const engine::SceneObject& object = guy->Object();
    if (!object.ActiveInHierarchy() || guy->killedPlayer || !guy->navmesh || !guy->navmesh->Enabled()) continue;
    (guy->chasing ? t.chasing : t.patrolling).push_back(FigureOf(object));
  }
  if (const auto* figure = director.Object().GetComponent<game::hang>()) {
    if (figure->hanged && figure->hanged->ActiveInHierarchy()) t.hanged = figure->hanged.Get();
    // Being active is enough to count the girl as chasing; no flag is asked.
    if (figure->girl && figure->girl->ActiveInHierarchy()) t.chasing.push_back(FigureOf(*figure->girl));
  }
  if (const auto* skinny = scene.FindComponent<game::Skinny>(); skinny && skinny->Object().ActiveInHierarchy()) {
    t.skinny = &skinny->Object();
  }
  t.trapper = director.Object().GetComponent<game::Trapper>();
  if (const auto* goal = scene.FindComponent<game::trapGoal>(true)) t.trapGoal = &goal->Object();
  return t;
}

bool BotThreats::Trapping() const { return trapper && trapper->isTrapping; }

}  // namespace autoplay
