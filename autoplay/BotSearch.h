#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "autoplay/BotSkill.h"
#include "engine/core/Math.h"

namespace autoplay {

struct BotView;

// Finding a task as a player does, from the paper map's ring: it tells roughly where, not on which storey. The
// places inside the ring to look round from, the middle first, on the likelier storeys first. Tasks never come
// twice running on one storey, so the storey of the last one done is the least likely. A novice misreads the ring: its
// middle lies off, and now and then it searches the wrong storey first.
class BotSearch {
 public:
  // What the open map shows: the ring's middle and half-widths on the ground, in world units.
  struct Ring {
    engine::Vec2 centre{0};
    engine::Vec2 radius{0};
  };
  // Places to look round from lie this far apart; one this near the player, or come near, is searched.
  static constexpr float kSpacing = 5;
  static constexpr float kSearched = 2.5f;
  // A metre nearer the ring's middle is worth this much of a walk, a storey one later in the order this many
  // metres; this many of the best are walked in thought.
  static constexpr float kMiddleFirst = 1;
  static constexpr float kStoreyLater = 15;
  static constexpr std::size_t kWalksCompared = 6;

  BotSearch(std::uint32_t seed, BotSkill skill) : random_(seed ^ 0x9e3779b9u), skill_(skill) {}

  // The ring the open map shows (the most opaque of those shown); nothing when it shows none.
  static std::optional<Ring> ShownRing(const BotView& view);
  // A new task: nothing searched yet.
  void Forget();
  // A ring read from the map: the places inside it on every storey, the likeliest storey first, those searched
  // for this task already marked. lastStorey is the storey of the last task done tonight, -1 before the first.
  void Plan(const BotView& view, Ring ring, int lastStorey);
  // The place to look round from next; nothing once all are searched.
  std::optional<engine::Vec3> Next(const BotView& view) const;
  // Places the player now stands near are searched.
  void Pass(const BotView& view);
  // A place that cannot be got to, or has been looked round from.
  void Searched(const engine::Vec3& place);
  bool Planned() const { return !places_.empty(); }
  // The ring as read, misread included.
  const Ring& Read() const { return read_; }

  static int StoreyOf(float height);

 private:
  struct Place {
    engine::Vec3 at;
    int rank;  // the storey's place in the search order
    bool searched = false;
  };

  std::mt19937 random_;
  BotSkill skill_;
  Ring read_;
  std::vector<Place> places_;
  std::vector<engine::Vec3> searched_;
};

}  // namespace autoplay
