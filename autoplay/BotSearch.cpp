/*
 * Turns the ring drawn on the open map into a list of spots on the navigation mesh and picks which
 * one to walk to next. ShownRing gives the ring in world units, Plan lays a grid over it on each
 * storey, and Next weighs the unsearched spots by walk, nearness to the middle and storey. Pass
 * and Searched mark spots off and also note them in searched_, which outlives a new Plan, so
 * reading the map again does not send the bot back. Forget empties both lists for a new task.
 */
#include "autoplay/BotSearch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "autoplay/BotView.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/night/LevelManager.h"
#include "game/tasks/Map.h"
#include "game/tasks/MapFloor.h"

namespace autoplay {

namespace {

// The world point under a point of the map panel: the map's own formula, turned round.
engine::Vec2 WorldOf(engine::Vec2 mapPoint) {
  // Solved from x = (worldX + 35) * scale - 238 and y = (worldZ + 19) * scale + 34: map point
  // (-238, 34) comes out as world (-35, -19).
  return {(mapPoint.x + 238) / game::Map::worldX2canvasX - 35, (mapPoint.y - 34) / game::Map::worldZ2canvasY - 19};
}

float FlatDistance(const engine::Vec3& a, const engine::Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Hemmed in on most sides (between desks, in a corner): a poor place to look round from, and a body snags there.
bool Cramped(const engine::NavMeshWorld& nav, const engine::Vec3& at) {
  constexpr int kWays = 8;
  constexpr float kRoom = 1.2f;
  int shut = 0;
  for (int i = 0; i < kWays; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / kWays;
    engine::NavMeshHit edge;
    shut += nav.Raycast(at, at + engine::Vec3(std::sin(a), 0, std::cos(a)) * kRoom, edge);
  }
  // Raycast is true when the mesh ends within kRoom, so five of the eight ways must be shut; four
  // still pass.
  return shut > kWays / 2;
}

}  // namespace

// The added metre lets a spot slightly below a floor still count to that floor. Rounding down, not
// toward zero, makes heights more than a metre under the ground negative, so Plan clamps the
// result.
int BotSearch::StoreyOf(float height) {
  return static_cast<int>(std::floor((height + 1) / game::MapFloor::kStoreyHeight));
}

std::optional<BotSearch::Ring> BotSearch::ShownRing(const BotView& view) {
  const game::Map* map = view.director->map.Get();
  if (!map) return std::nullopt;
  const engine::SceneObject* best = nullptr;
  float bestAlpha = 0;
  for (const auto* ring : {&map->taskInMap, &map->taskInMap2, &map->taskInMap3}) {
    const engine::SceneObject* object = ring->Get();
    const auto* image = object ? object->GetComponent<engine::Image>() : nullptr;
    // Starting from 0 with <= leaves out a fully transparent ring, and of two equally opaque ones
    // the first is kept.
    if (!image || !object->ActiveInHierarchy() || image->color.a <= bestAlpha) continue;
    best = object;
    bestAlpha = image->color.a;
  }
  const auto* rect = best ? best->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return std::nullopt;
  const engine::Vec2 middle{best->LocalPosition().x, best->LocalPosition().y};
  // Half-widths are lengths, so they take the scale but not the offsets WorldOf applies to the
  // middle.
  return Ring{WorldOf(middle),
              {rect->sizeDelta.x / 2 / game::Map::worldX2canvasX, rect->sizeDelta.y / 2 / game::Map::worldZ2canvasY}};
}

void BotSearch::Forget() {
  places_.clear();
  searched_.clear();
}

void BotSearch::Plan(const BotView& view, Ring ring, int lastStorey) {
  if (skill_.ringMisread > 0) {
    // Read off by up to this much, in any direction.
    std::uniform_real_distribution<float> turn(0, 6.2831853f);
    std::uniform_real_distribution<float> share(0, 1);
    const float a = turn(random_);
    // The ring is a copy, so the caller's stays as shown, and a new reading draws a new error.
    // With ringMisread 8 and a share of 0.5 the middle lands 4 m off.
    ring.centre += engine::Vec2(std::cos(a), std::sin(a)) * skill_.ringMisread * share(random_);
  }
  read_ = ring;
  const game::MapFloor* plans = view.map ? view.map->GetComponent<game::MapFloor>() : nullptr;
  const int storeys = plans && !plans->floorPictures.empty() ? static_cast<int>(plans->floorPictures.size()) : 3;
  const int here = std::clamp(StoreyOf(view.feet.y), 0, storeys - 1);
  // Nearest storey first, the last task's storey last.
  std::vector<int> order(static_cast<std::size_t>(storeys));
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    // False sorts before true, so lastStorey goes last whatever its distance; -1 matches none.
    // With three storeys, standing on 0 where the last task was, the order is 1, 2, 0, and a wrong
    // guess below turns it into 0, 2, 1.
    return std::pair(a == lastStorey, std::abs(a - here)) < std::pair(b == lastStorey, std::abs(b - here));
  });
  std::bernoulli_distribution wrong(skill_.wrongStoreyChance);
  if (wrong(random_)) std::reverse(order.begin(), order.end());

  places_.clear();
  const engine::Vec2 r = ring.radius;
  for (std::size_t rank = 0; rank < order.size(); ++rank) {
    const float floorHeight = static_cast<float>(order[rank]) * game::MapFloor::kStoreyHeight;
    for (float dz = -r.y; dz <= r.y; dz += kSpacing) {
      for (float dx = -r.x; dx <= r.x; dx += kSpacing) {
        // The loops cover the ring's bounding box; this drops the grid points outside the ellipse.
        if ((dx * dx) / (r.x * r.x) + (dz * dz) / (r.y * r.y) > 1) continue;
        engine::NavMeshHit hit;
        const engine::Vec3 wanted{ring.centre.x + dx, floorHeight + 0.5f, ring.centre.y + dz};
        // Snapping reaches half the spacing, so a point inside a wall or desk can still find mesh
        // close by. The nearest mesh may belong to another storey, which the next check refuses.
        if (!view.nav->SamplePosition(wanted, kSpacing / 2, hit)) continue;
        if (StoreyOf(hit.position.y) != order[rank]) continue;
        // Neighbouring grid points can snap to nearly the same spot; the first one on this storey
        // stands for them.
        const bool known = std::any_of(places_.begin(), places_.end(), [&](const Place& p) {
          return p.rank == static_cast<int>(rank) && FlatDistance(p.at, hit.position) < kSpacing / 2;
        });
        if (known || Cramped(*view.nav, hit.position)) continue;
        // Spots already looked round from are kept but marked, so Planned stays true while Next
        // passes them over.
        const bool before = std::any_of(searched_.begin(), searched_.end(), [&](const engine::Vec3& p) {
          return FlatDistance(p, hit.position) < kSearched && std::abs(p.y - hit.position.y) < 1.5f;
        });
        places_.push_back({hit.position, static_cast<int>(rank), before});
      }
    }
  }
}

std::optional<engine::Vec3> BotSearch::Next(const BotView& view) const {
  // The ring's middle before its edge, the likelier storeys before the others, and near before far: of the
  // best few so reckoned in a straight line, the one the shortest walk leads to.
  const auto cost = [&](const Place& place, float walk) {
    // In metres: a 10 m walk to a spot 4 m from the middle, one storey later in the order, costs
    // 10 + 4 + 15 = 29 and loses to a 20 m walk on the first storey, 6 m from the middle, at 26.
    return walk + kMiddleFirst * glm::distance(engine::Vec2(place.at.x, place.at.z), read_.centre) +
           kStoreyLater * static_cast<float>(place.rank);
  };
  std::vector<std::pair<float, const Place*>> best;
  for (const Place& place : places_) {
    if (!place.searched) best.emplace_back(cost(place, glm::distance(place.at, view.feet)), &place);
  }
  if (best.empty()) return std::nullopt;
  // Path finding is the costly part, so the straight-line estimate first narrows the list to
  // kWalksCompared.
  const std::size_t looked = std::min(best.size(), kWalksCompared);
  std::partial_sort(best.begin(), best.begin() + static_cast<std::ptrdiff_t>(looked), best.end(),
                    [](const auto& a, const auto& b) { return a.first < b.first; });
  // Stands if no path is found to those compared. The caller must then report the place through
  // Searched, or the same one can come back.
  const Place* chosen = best.front().second;
  float chosenCost = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < looked; ++i) {
    std::vector<engine::Vec3> path;
    if (!view.nav->CalculatePath(view.feet, best[i].second->at, path) || path.empty()) continue;
    float walk = 0;
    for (std::size_t k = 1; k < path.size(); ++k) walk += glm::distance(path[k - 1], path[k]);
    const float c = cost(*best[i].second, walk);
    if (c < chosenCost) {
      chosen = best[i].second;
      chosenCost = c;
    }
  }
  return chosen->at;
}

void BotSearch::Pass(const BotView& view) {
  for (Place& place : places_) {
    // The height check keeps a walk along one storey from marking spots directly above or below
    // it.
    if (place.searched || FlatDistance(place.at, view.feet) >= kSearched || std::abs(place.at.y - view.feet.y) > 1.5f) {
      continue;
    }
    place.searched = true;
    searched_.push_back(place.at);
  }
}

// Unlike Pass, this marks just the named place in the current list, not its neighbours. It is
// noted even if no place matches, so a later Plan marks what lies within kSearched of it.
void BotSearch::Searched(const engine::Vec3& place) {
  for (Place& p : places_) {
    if (glm::distance(p.at, place) < 0.1f) p.searched = true;
  }
  searched_.push_back(place);
}

}  // namespace autoplay
