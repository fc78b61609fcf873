// Navigation mesh of a school-sized map: built from scratch, loaded from the cache, and a path across it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchFolder.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/runtime/Runtime.h"

namespace {

using engine::Mesh;
using engine::Vec3;

// The school's footprint is cut into 5 × 5 cells: x = -35 + 5i (i 0..16), z = -80 + 5j (j 0..20).
constexpr int kCellsX = 17;
constexpr int kCellsZ = 21;
constexpr float kCell = 5;
constexpr float kStorey = 4;
constexpr float kWallHeight = 3.5f;
constexpr float kDoorWidth = 1.5f;

float CellX(int i) { return -35 + kCell * float(i); }
float CellZ(int j) { return -80 + kCell * float(j); }

void AddQuad(Mesh& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 d, const Vec3& outward) {
  if (glm::dot(glm::cross(b - a, c - a), outward) < 0) std::swap(b, d);
  const auto base = static_cast<std::uint32_t>(mesh.positions.size());
  mesh.positions.insert(mesh.positions.end(), {a, b, c, d});
  mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void AddBox(Mesh& mesh, const Vec3& lo, const Vec3& hi) {
  const Vec3 p[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z},
                     {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
  AddQuad(mesh, p[0], p[1], p[2], p[3], Vec3(0, -1, 0));
  AddQuad(mesh, p[4], p[5], p[6], p[7], Vec3(0, 1, 0));
  AddQuad(mesh, p[0], p[1], p[5], p[4], Vec3(0, 0, -1));
  AddQuad(mesh, p[3], p[2], p[6], p[7], Vec3(0, 0, 1));
  AddQuad(mesh, p[0], p[3], p[7], p[4], Vec3(-1, 0, 0));
  AddQuad(mesh, p[1], p[2], p[6], p[5], Vec3(1, 0, 0));
}

// A ramp over x0..x1, z0..z1 from height y0 at x0 to y1 at x1.
void AddRamp(Mesh& mesh, float x0, float x1, float z0, float z1, float y0, float y1) {
  AddQuad(mesh, {x0, y0, z0}, {x0, y0, z1}, {x1, y1, z1}, {x1, y1, z0}, Vec3(0, 1, 0));
}

struct Stairwell {
  int i0, j;  // two cells i0, i0 + 1 on row j hold the ramp up from a storey
  int fromStorey;
  bool risesTowardPlusX;
};

// West and east stairs, each a ramp from the ground to the first floor and one beside it on to the second.
const Stairwell kStairs[] = {{1, 14, 0, true}, {1, 15, 1, false}, {13, 6, 0, true}, {13, 7, 1, false}};

bool IsStairCell(int i, int j) {
  for (const Stairwell& s : kStairs) {
    if (j == s.j && (i == s.i0 || i == s.i0 + 1)) return true;
  }
  return false;
}

// A hole in storey k where a ramp from storey k - 1 arrives.
bool IsHole(int i, int j, int storey) {
  for (const Stairwell& s : kStairs) {
    if (s.fromStorey + 1 == storey && j == s.j && (i == s.i0 || i == s.i0 + 1)) return true;
  }
  return false;
}

bool IsCorridor(int i, int j) { return j % 5 == 2 || i == 8 || IsStairCell(i, j); }

// Rooms are 10 units wide, 10 deep, between the corridors.
int RoomOf(int i, int j) { return IsCorridor(i, j) ? -1 : (i / 2) * 1000 + (j / 5) * 10 + (j % 5 < 2 ? 0 : 1); }

// A wall on the edge between two cells, with a door in its middle toward corridors and every other room.
void AddWall(Mesh& mesh, bool alongZ, float fixed, float from, float y, bool door) {
  const float half = 0.1f;
  auto segment = [&](float a, float b) {
    if (b - a < 0.01f) return;
    if (alongZ) {
      AddBox(mesh, {fixed - half, y, a}, {fixed + half, y + kWallHeight, b});
    } else {
      AddBox(mesh, {a, y, fixed - half}, {b, y + kWallHeight, fixed + half});
    }
  };
  if (!door) {
    segment(from, from + kCell);
    return;
  }
  const float middle = from + kCell / 2;
  segment(from, middle - kDoorWidth / 2);
  segment(middle + kDoorWidth / 2, from + kCell);
}

Mesh School() {
  Mesh mesh;
  for (int storey = 0; storey < 3; ++storey) {
    const float y = kStorey * float(storey);
    for (int i = 0; i < kCellsX; ++i) {
      for (int j = 0; j < kCellsZ; ++j) {
        if (!IsHole(i, j, storey)) AddBox(mesh, {CellX(i), y - 0.3f, CellZ(j)}, {CellX(i + 1), y, CellZ(j + 1)});
        // Walls on the cell's +x and +z edges, and round the outside.
        const int room = RoomOf(i, j);
        if (i + 1 < kCellsX && room != RoomOf(i + 1, j)) {
          const bool door = room < 0 || RoomOf(i + 1, j) < 0 || (j % 2 == 0);
          AddWall(mesh, true, CellX(i + 1), CellZ(j), y, door);
        }
        if (j + 1 < kCellsZ && room != RoomOf(i, j + 1)) {
          const bool door = room < 0 || RoomOf(i, j + 1) < 0 || (i % 2 == 0);
          AddWall(mesh, false, CellZ(j + 1), CellX(i), y, door);
        }
        if (i == 0) AddWall(mesh, true, CellX(0), CellZ(j), y, false);
        if (i == kCellsX - 1) AddWall(mesh, true, CellX(kCellsX), CellZ(j), y, false);
        if (j == 0) AddWall(mesh, false, CellZ(0), CellX(i), y, false);
        if (j == kCellsZ - 1) AddWall(mesh, false, CellZ(kCellsZ), CellX(i), y, false);
      }
    }
  }
  for (const Stairwell& s : kStairs) {
    const float x0 = CellX(s.i0), x1 = CellX(s.i0 + 2);
    const float low = kStorey * float(s.fromStorey), high = low + kStorey;
    AddRamp(mesh, x0, x1, CellZ(s.j), CellZ(s.j + 1), s.risesTowardPlusX ? low : high, s.risesTowardPlusX ? high : low);
  }
  return mesh;
}

const Mesh& SchoolMesh() {
  static const Mesh mesh = School();
  return mesh;
}

// The argument is the number of threads building tiles: 1, or 0 for every core (what the game does).
void BM_BuildSchoolNavMesh(benchmark::State& state) {
  const Mesh& school = SchoolMesh();
  const auto threads = static_cast<unsigned>(state.range(0));
  for (auto _ : state) {
    auto data = engine::NavMeshBuilder::Build(school, {}, threads);
    benchmark::DoNotOptimize(data);
  }
  const auto data = engine::NavMeshBuilder::Build(school, {}, threads);
  state.counters["triangles"] = double(school.TriangleCount());
  state.counters["tiles"] = data->TileCount();
  state.counters["polygons"] = data->PolygonCount();
}
BENCHMARK(BM_BuildSchoolNavMesh)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadSchoolNavMeshFromCache(benchmark::State& state) {
  const Mesh& school = SchoolMesh();
  const engine::NavMeshSettings settings;
  const bench::BenchFolder cache("nav");
  engine::Log::SetMuted(true);
  engine::NavMeshCache::LoadOrBuild(school, settings, cache.Path());
  engine::Log::ClearRecent();
  for (auto _ : state) {
    auto data = engine::NavMeshCache::LoadOrBuild(school, settings, cache.Path());
    benchmark::DoNotOptimize(data);
  }
  engine::Log::SetMuted(false);
  if (!engine::Log::Recent().empty()) state.SkipWithError("the cache was not used");
  state.counters["bytes"] = double(std::filesystem::file_size(
      engine::NavMeshCache::FilePath(cache.Path(), engine::NavMeshCache::Key(school, settings))));
}
BENCHMARK(BM_LoadSchoolNavMeshFromCache)->Unit(benchmark::kMillisecond);

// From the south-east corner of the ground floor to the north-west corner of the top floor.
void BM_PathAcrossStoreys(benchmark::State& state) {
  engine::Runtime runtime;
  runtime.Scenes().Register("School", [](engine::Scene&) {});
  runtime.LoadSceneNow("School");
  auto& world = runtime.ActiveScene()->System<engine::NavMeshWorld>();
  world.SetNavMesh(engine::NavMeshBuilder::Build(SchoolMesh()));
  const Vec3 from(47, 0, -77), to(-32, 8, 22);
  std::vector<Vec3> corners;
  if (!world.CalculatePath(from, to, corners)) {
    state.SkipWithError("no path across the storeys");
    return;
  }
  for (auto _ : state) {
    world.CalculatePath(from, to, corners);
    benchmark::DoNotOptimize(corners.data());
  }
  state.counters["corners"] = double(corners.size());
}
BENCHMARK(BM_PathAcrossStoreys)->Unit(benchmark::kMicrosecond);

}  // namespace
