/*
 * Finds the listener through a component's runtime and turns scene objects into event fields. A
 * runtime without this service counts as having no listener.
 */
#include "game/progress/GameEvents.h"

#include <cctype>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace game {

GameEvents::Listener* GameEvents::ListenerOf(const engine::Component& from) {
  const auto* events = from.GetRuntime().FindService<GameEvents>();
  return events ? events->listener_ : nullptr;
}

const engine::Scene& GameEvents::SceneOf(const engine::Component& from) { return from.GetScene(); }

GameEvents::Fields GameEvents::Position(const engine::SceneObject& object) {
  const engine::Vec3 p = object.Position();
  return {p.x, p.y, p.z};
}

std::string GameEvents::TaskKind(const engine::SceneObject& task) {
  std::string kind;
  for (const char c : task.Name()) {
    // Cuts at the first bracket, space or digit: "rocker (1)" gives "rocker".
    if (c == '(' || c == ' ' || std::isdigit(static_cast<unsigned char>(c))) break;
    kind += c;
  }
  // A name starting with such a character is returned whole.
  return kind.empty() ? task.Name() : kind;
}

}  // namespace game
