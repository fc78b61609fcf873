#include "content/school/SchoolAssets.h"

#include "content/hud/GameHud.h"
#include "content/school/SchoolFurniture.h"
#include "engine/files/CacheFolder.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshCache.h"

namespace content {

namespace {
constexpr float kPixelsPerMapUnit = 0.85f;
}  // namespace

const SchoolGeometry& SchoolAssets::Geometry() {
  static const SchoolGeometry geometry = SchoolGeometry::Build(SchoolMap::Standard(), SchoolFurniture::Standard());
  return geometry;
}

const SchoolMapPicture& SchoolAssets::MapPicture() {
  static const SchoolMapPicture picture = [] {
    SchoolMapPicture drawn = SchoolMapPicture::Draw(SchoolMap::Standard(), GameHud::kRingReach, kPixelsPerMapUnit);
    // The storeys never change once drawn, so the renderer's copy may be the only one (on software GL
    // it is in main memory too); a later renderer in the process has its storey drawn again.
    for (std::size_t storey = 0; storey < drawn.floors.size(); ++storey) {
      engine::Texture& floor = *drawn.floors[storey];
      floor.releaseAfterUpload = true;
      floor.repaint = [storey](engine::Texture& texture) {
        SchoolMapPicture again = SchoolMapPicture::Draw(SchoolMap::Standard(), GameHud::kRingReach, kPixelsPerMapUnit);
        texture.pixels = std::move(again.floors[storey]->pixels);
      };
    }
    return drawn;
  }();
  return picture;
}

std::shared_ptr<const engine::NavMeshData> SchoolAssets::NavMesh(const std::filesystem::path& cacheFolder) {
  static const std::shared_ptr<const engine::NavMeshData> mesh = [&] {
    const engine::Mesh& geometry = *Geometry().navigation;
    if (cacheFolder.empty()) return engine::NavMeshBuilder::Build(geometry);
    auto loaded = engine::NavMeshCache::LoadOrBuild(geometry, {}, cacheFolder);
    // The school is the one mesh the game keeps: the files of older schools or settings go.
    const auto kept = engine::NavMeshCache::FilePath(cacheFolder, engine::NavMeshCache::Key(geometry, {}));
    engine::CacheFolder::RemoveOtherEntries(cacheFolder, "navmesh-", kept);
    return loaded;
  }();
  return mesh;
}

}  // namespace content
