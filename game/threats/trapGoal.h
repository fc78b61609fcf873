#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class ReferenceList;
}  // namespace engine

namespace game {

class Trapper;

// The trap field's goal: touching it starts the next run or ends the trap.
class trapGoal : public engine::Component {
 public:
  engine::Handle<Trapper> trapScript;

  void DeclareReferences(engine::ReferenceList& references) const override;
  void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
