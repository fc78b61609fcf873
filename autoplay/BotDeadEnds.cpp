#include "autoplay/BotDeadEnds.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/nav/NavMeshData.h"

namespace autoplay {

namespace {

// How far apart in height two samples may be and still be one floor: a stair's flight rises less from one to the
// next, storeys and the two flights of a stair side by side lie farther apart.
constexpr float kStepHeight = 0.6f;
// How far above or below a choke the floor it cuts may lie.
constexpr float kChokeHeight = 1.0f;
// A nook the choke leaves beside a wall is too small to be cornered in.
constexpr float kSmallestDeadEnd = 4;
constexpr int kChokeCells = static_cast<int>(BotDeadEnds::kChokeRadius / BotDeadEnds::kCell);

constexpr std::pair<int, int> kSides[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

int CellOf(float coordinate) { return static_cast<int>(std::lround(coordinate / BotDeadEnds::kCell)); }

// The height of the detail mesh's triangles over (x, z), when the point lies on one of them.
bool HeightIn(const std::vector<engine::Vec3>& triangles, float x, float z, float& height) {
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const engine::Vec3& a = triangles[i];
    const engine::Vec3& b = triangles[i + 1];
    const engine::Vec3& c = triangles[i + 2];
    const float area = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
    if (std::abs(area) < 1e-6f) continue;
    const float u = ((b.x - x) * (c.z - z) - (c.x - x) * (b.z - z)) / area;
    const float v = ((c.x - x) * (a.z - z) - (a.x - x) * (c.z - z)) / area;
    const float w = 1 - u - v;
    constexpr float kEdge = -1e-4f;
    if (u < kEdge || v < kEdge || w < kEdge) continue;
    height = u * a.y + v * b.y + w * c.y;
    return true;
  }
  return false;
}

}  // namespace

std::shared_ptr<const BotDeadEnds> BotDeadEnds::Of(const std::shared_ptr<const engine::NavMeshData>& mesh) {
  static std::weak_ptr<const engine::NavMeshData> madeFor;
  static std::shared_ptr<const BotDeadEnds> deadEnds;
  if (!deadEnds || madeFor.lock() != mesh) {
    deadEnds = std::make_shared<const BotDeadEnds>(mesh->Mesh());
    madeFor = mesh;
  }
  return deadEnds;
}

BotDeadEnds::BotDeadEnds(const dtNavMesh& mesh) {
  SamplePolygons(mesh);
  Join();
  FindIslands();
  CutAtChokes();
  MeasureDepths();
}

bool BotDeadEnds::Cornering(const Place& here, const engine::Vec3& feet, const Place& end,
                            const std::vector<engine::Vec3>& pursuers) {
  if (end.onLoop) return false;
  // Two places of one dead end open off the loop side by side.
  const bool inThere = !here.onLoop && glm::distance(here.mouthAt, end.mouthAt) < 2 * kChokeRadius;
  if (inThere && end.depth <= here.depth) return false;
  // In to the run's end, and from there all the way back out.
  const float wayOut = (inThere ? end.depth - here.depth : glm::distance(feet, end.mouthAt)) + end.depth;
  return std::any_of(pursuers.begin(), pursuers.end(),
                     [&](const engine::Vec3& pursuer) { return glm::distance(pursuer, end.mouthAt) < wayOut; });
}

const BotDeadEnds::Place& BotDeadEnds::At(const engine::Vec3& point) const {
  const int x = CellOf(point.x);
  const int z = CellOf(point.z);
  int nearest = -1;
  float nearestDistance = std::numeric_limits<float>::max();
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dz = -1; dz <= 1; ++dz) {
      const auto cell = cells_.find(Key(x + dx, z + dz));
      if (cell == cells_.end()) continue;
      for (int s : cell->second) {
        const float distance = glm::distance(samples_[s].at, point);
        if (distance < nearestDistance && std::abs(samples_[s].at.y - point.y) < kChokeHeight) {
          nearest = s;
          nearestDistance = distance;
        }
      }
    }
  }
  return nearest < 0 ? unknown_ : places_[nearest];
}

void BotDeadEnds::SamplePolygons(const dtNavMesh& mesh) {
  std::vector<engine::Vec3> triangles;
  for (int t = 0; t < mesh.getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh.getTile(t);
    if (!tile || !tile->header) continue;
    for (int i = 0; i < tile->header->polyCount; ++i) {
      const dtPoly& poly = tile->polys[i];
      if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION || poly.vertCount < 3) continue;
      // The detail mesh holds the floor's true height; the polygon's corners only roughly.
      const dtPolyDetail& detail = tile->detailMeshes[i];
      triangles.clear();
      engine::Vec3 low(std::numeric_limits<float>::max());
      engine::Vec3 high(std::numeric_limits<float>::lowest());
      for (int k = 0; k < detail.triCount; ++k) {
        const unsigned char* corners = &tile->detailTris[(detail.triBase + k) * 4];
        for (int c = 0; c < 3; ++c) {
          const float* at = corners[c] < poly.vertCount
                                ? &tile->verts[poly.verts[corners[c]] * 3]
                                : &tile->detailVerts[(detail.vertBase + corners[c] - poly.vertCount) * 3];
          triangles.emplace_back(at[0], at[1], at[2]);
          low = glm::min(low, triangles.back());
          high = glm::max(high, triangles.back());
        }
      }
      for (int x = CellOf(low.x); x <= CellOf(high.x); ++x) {
        for (int z = CellOf(low.z); z <= CellOf(high.z); ++z) {
          float height = 0;
          if (!HeightIn(triangles, static_cast<float>(x) * kCell, static_cast<float>(z) * kCell, height)) continue;
          // A point on an edge two polygons share is sampled once.
          std::vector<int>& cell = cells_[Key(x, z)];
          if (std::any_of(cell.begin(), cell.end(),
                          [&](int s) { return std::abs(samples_[s].at.y - height) < kStepHeight / 2; })) {
            continue;
          }
          cell.push_back(static_cast<int>(samples_.size()));
          samples_.push_back({{static_cast<float>(x) * kCell, height, static_cast<float>(z) * kCell}});
        }
      }
    }
  }
  places_.resize(samples_.size());
  // A sample is on a stair where the floor next to it lies higher or lower.
  for (std::size_t i = 0; i < samples_.size(); ++i) {
    const engine::Vec3& at = samples_[i].at;
    for (const auto& [dx, dz] : kSides) {
      const auto cell = cells_.find(Key(CellOf(at.x) + dx, CellOf(at.z) + dz));
      if (cell == cells_.end()) continue;
      for (int s : cell->second) {
        const float rise = std::abs(samples_[s].at.y - at.y);
        if (rise > kStairRise && rise < kStepHeight) places_[i].onStair = true;
      }
    }
  }
}

void BotDeadEnds::Join() {
  nextStart_.assign(1, 0);
  for (std::size_t i = 0; i < samples_.size(); ++i) {
    const Sample& sample = samples_[i];
    const Place& place = places_[i];
    const int x = CellOf(sample.at.x);
    const int z = CellOf(sample.at.z);
    for (const auto& [dx, dz] : kSides) {
      const auto cell = cells_.find(Key(x + dx, z + dz));
      if (cell == cells_.end()) continue;
      for (int s : cell->second) {
        if (std::abs(samples_[s].at.y - sample.at.y) < kStepHeight && places_[s].onStair == place.onStair) {
          next_.push_back(s);
        }
      }
    }
    nextStart_.push_back(static_cast<int>(next_.size()));
  }
}

void BotDeadEnds::FindIslands() {
  std::vector<int> stack;
  for (std::size_t start = 0; start < samples_.size(); ++start) {
    if (samples_[start].island >= 0) continue;
    const int island = islands_++;
    samples_[start].island = island;
    stack.assign(1, static_cast<int>(start));
    while (!stack.empty()) {
      const int s = stack.back();
      stack.pop_back();
      for (int k = nextStart_[s]; k < nextStart_[s + 1]; ++k) {
        const int next = next_[k];
        if (samples_[next].island >= 0) continue;
        samples_[next].island = island;
        stack.push_back(next);
      }
    }
  }
}

void BotDeadEnds::CutAtChokes() {
  const int count = static_cast<int>(samples_.size());
  // How far each sample lies from the edge of the floor, in grid steps: a choke spans a passage only where both
  // of its sides are within reach.
  std::vector<int> clearance(count, -1);
  std::vector<int> front;
  for (int s = 0; s < count; ++s) {
    if (nextStart_[s + 1] - nextStart_[s] < 4) {
      clearance[s] = 0;
      front.push_back(s);
    }
  }
  for (std::size_t f = 0; f < front.size(); ++f) {
    const int s = front[f];
    for (int k = nextStart_[s]; k < nextStart_[s + 1]; ++k) {
      if (clearance[next_[k]] >= 0) continue;
      clearance[next_[k]] = clearance[s] + 1;
      front.push_back(next_[k]);
    }
  }
  // Stamped with the choke being tried, so that nothing is cleared between tries.
  const auto largest = static_cast<std::size_t>(kLargestDeadEnd / (kCell * kCell));
  std::vector<int> cut(count, -1);
  std::vector<int> reached(count, -1);
  std::vector<int> partOf(count, -1);
  struct Part {
    std::size_t first = 0;
    std::size_t end = 0;
    // Grown past a dead end's size: the bulk of the island, or a part of it.
    bool large = false;
  };
  std::vector<Part> parts;
  std::vector<int> inCut;
  std::vector<int> members;
  std::vector<int> stack;
  for (int choke = 0; choke < count; ++choke) {
    const engine::Vec3& middle = samples_[choke].at;
    const int x = CellOf(middle.x);
    const int z = CellOf(middle.z);
    // Every third cell each way is enough to find every narrow place.
    if (x % 3 != 0 || z % 3 != 0 || clearance[choke] > kChokeCells || places_[choke].onStair) continue;
    inCut.clear();
    for (int dx = -kChokeCells; dx <= kChokeCells; ++dx) {
      for (int dz = -kChokeCells; dz <= kChokeCells; ++dz) {
        if (dx * dx + dz * dz > kChokeCells * kChokeCells) continue;
        const auto cell = cells_.find(Key(x + dx, z + dz));
        if (cell == cells_.end()) continue;
        for (int s : cell->second) {
          if (samples_[s].island != samples_[choke].island || std::abs(samples_[s].at.y - middle.y) > kChokeHeight) {
            continue;
          }
          cut[s] = choke;
          inCut.push_back(s);
        }
      }
    }
    // What is left next to the cut, part by part; a part that grows too large for a dead end is left unfinished.
    parts.clear();
    members.clear();
    for (int edge : inCut) {
      for (int k = nextStart_[edge]; k < nextStart_[edge + 1]; ++k) {
        const int start = next_[k];
        if (cut[start] == choke || reached[start] == choke) continue;
        const int index = static_cast<int>(parts.size());
        Part& part = parts.emplace_back();
        part.first = members.size();
        reached[start] = choke;
        partOf[start] = index;
        stack.assign(1, start);
        while (!stack.empty() && !part.large) {
          const int s = stack.back();
          stack.pop_back();
          members.push_back(s);
          part.large = members.size() - part.first > largest;
          for (int n = nextStart_[s]; n < nextStart_[s + 1]; ++n) {
            const int next = next_[n];
            if (cut[next] == choke) continue;
            if (reached[next] == choke) {
              // Only a part left unfinished is met again.
              part.large = part.large || partOf[next] != index;
              continue;
            }
            reached[next] = choke;
            partOf[next] = index;
            stack.push_back(next);
          }
        }
        part.end = members.size();
      }
    }
    if (parts.size() < 2) continue;
    // The bulk is the largest part; the rest are dead ends.
    const auto bulk = std::max_element(parts.begin(), parts.end(), [](const Part& a, const Part& b) {
      return a.large != b.large ? b.large : a.end - a.first < b.end - b.first;
    });
    for (auto part = parts.begin(); part != parts.end(); ++part) {
      if (part == bulk || part->large ||
          static_cast<float>(part->end - part->first) * kCell * kCell < kSmallestDeadEnd) {
        continue;
      }
      for (std::size_t m = part->first; m < part->end; ++m) places_[members[m]].onLoop = places_[members[m]].onStair;
    }
  }
}

void BotDeadEnds::MeasureDepths() {
  std::vector<int> mouth(samples_.size(), -1);
  std::vector<int> front;
  for (std::size_t s = 0; s < samples_.size(); ++s) {
    if (!places_[s].onLoop) continue;
    mouth[s] = static_cast<int>(s);
    front.push_back(static_cast<int>(s));
  }
  for (std::size_t f = 0; f < front.size(); ++f) {
    const int s = front[f];
    for (int k = nextStart_[s]; k < nextStart_[s + 1]; ++k) {
      const int next = next_[k];
      if (mouth[next] >= 0) continue;
      mouth[next] = mouth[s];
      places_[next].depth = places_[s].depth + kCell;
      front.push_back(next);
    }
  }
  for (std::size_t s = 0; s < samples_.size(); ++s) {
    // An island without a loop of its own: nowhere better to go.
    if (mouth[s] < 0) {
      places_[s].onLoop = true;
      continue;
    }
    places_[s].mouthAt = samples_[mouth[s]].at;
  }
}

}  // namespace autoplay
