// The school: its geometry from the plan, its navigation mesh from the cache, a game-scene load of its
// objects (colliders built into the physics world) and the paper map's picture.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/hud/GameHud.h"
#include "content/school/SchoolAssets.h"
#include "content/school/SchoolBuilder.h"
#include "content/school/SchoolGeometry.h"
#include "content/school/SchoolMapPicture.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Runtime.h"

namespace {

struct CacheFolder {
  std::filesystem::path path;
  CacheFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "yoake-school-bench-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~CacheFolder() { std::filesystem::remove_all(path); }
};

void BM_SchoolGeometry(benchmark::State& state) {
  const content::SchoolMap& map = content::SchoolMap::Standard();
  for (auto _ : state) {
    auto geometry = content::SchoolGeometry::Build(map);
    benchmark::DoNotOptimize(geometry);
  }
}
BENCHMARK(BM_SchoolGeometry)->Unit(benchmark::kMillisecond);

void BM_SchoolNavMeshFromCache(benchmark::State& state) {
  const engine::Mesh& walked = *content::SchoolAssets::Geometry().navigation;
  const engine::NavMeshSettings settings;
  CacheFolder cache;
  engine::Log::SetMuted(true);
  engine::NavMeshCache::LoadOrBuild(walked, settings, cache.path);
  engine::Log::ClearRecent();
  for (auto _ : state) {
    auto data = engine::NavMeshCache::LoadOrBuild(walked, settings, cache.path);
    benchmark::DoNotOptimize(data);
  }
  engine::Log::SetMuted(false);
  if (!engine::Log::Recent().empty()) state.SkipWithError("the cache was not used");
}
BENCHMARK(BM_SchoolNavMeshFromCache)->Unit(benchmark::kMillisecond);

// A load of the game scene's school once the process has made its shared data: the objects, the
// navigation mesh handed to the scene, and the mesh collider built on the first query.
void BM_BuildSchoolScene(benchmark::State& state) {
  engine::Runtime runtime;
  runtime.Scenes().Register("School", [](engine::Scene& scene) {
    engine::Scene::BuildScope scope(scene);
    content::BuildSchool(scene);
  });
  runtime.LoadSceneNow("School");
  for (auto _ : state) {
    runtime.LoadSceneNow("School");
    engine::RaycastHit hit;
    benchmark::DoNotOptimize(engine::Physics::Raycast(*runtime.ActiveScene(), {10, 2, 0}, {0, -1, 0}, hit, 5));
  }
}
BENCHMARK(BM_BuildSchoolScene)->Unit(benchmark::kMillisecond);

void BM_SchoolMapPicture(benchmark::State& state) {
  const content::SchoolMap& map = content::SchoolMap::Standard();
  for (auto _ : state) {
    auto picture = content::SchoolMapPicture::Draw(map, content::GameHud::kRingReach, 1.5f);
    benchmark::DoNotOptimize(picture);
  }
}
BENCHMARK(BM_SchoolMapPicture)->Unit(benchmark::kMillisecond);

}  // namespace
