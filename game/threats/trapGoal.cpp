/*
 * Passes each collision on to the trap script, which counts the runs and chooses between another
 * one and release.
 */
#include "game/threats/trapGoal.h"

#include "engine/scene/ReferenceList.h"
#include "game/threats/Trapper.h"

namespace game {

void trapGoal::DeclareReferences(engine::ReferenceList& references) const {
  references.Required("trapScript", trapScript);
}

void trapGoal::OnCollisionEnter(const engine::Collision& /*collision*/) { trapScript->SetPlayerInTrap(); }

}  // namespace game
