/*
 * Supplies the default threat name, read from the object on each call.
 */
#include "game/threats/Threat.h"

#include "engine/scene/SceneObject.h"

namespace game {

std::string Threat::ThreatName() const { return Object().Name(); }

}  // namespace game
