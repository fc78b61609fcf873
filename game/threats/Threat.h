#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

// What every threat tells the rest of the game (the pursuers' pace, the state dump, the bot): what it is called,
// where it is seen, whether it runs at the player now and whether it has killed, and the state that decides
// what it does next. The scene's live list of threats (`scene.Live<Threat>()`) walks them all.
class Threat : public engine::Component {
 public:
  using StateValue = std::variant<bool, std::int32_t, float>;
  using State = std::vector<std::pair<std::string_view, StateValue>>;

  // The name the dump gives it: its object's name unless it says otherwise.
  virtual std::string ThreatName() const;
  // The object the player sees: its own, unless it shows another (the hanged figure's).
  virtual const engine::SceneObject& Figure() const { return Object(); }
  // Running at the player right now; walking a round, neither chasing nor standing still.
  virtual bool Pursuing() const { return false; }
  virtual bool Patrolling() const { return false; }
  // Whether the player can hear it now.
  virtual bool Heard() const { return false; }
  virtual bool HasKilled() const { return false; }
  // Its own state beside its figure's, in the order the dump lists it.
  virtual State DescribeState() const { return {}; }
};

}  // namespace game
