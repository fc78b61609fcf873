/*
 * Makes each piece of data on the first call that asks for it and keeps it in a function-local
 * static. C++ lets one thread run such an initialiser while others wait for it, and runs it again
 * on the next call if it threw.
 */
#include "content/school/SchoolAssets.h"

#include "content/school/SchoolFurniture.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshCache.h"

namespace content {

const SchoolGeometry& SchoolAssets::Geometry() {
  static const SchoolGeometry geometry = SchoolGeometry::Build(SchoolMap::Standard(), SchoolFurniture::Standard());
  return geometry;
}

const SchoolMapPicture& SchoolAssets::MapPicture() {
  static const SchoolMapPicture picture = SchoolMapPicture::Draw(SchoolMap::Standard(), 1.5f);
  return picture;
}

std::shared_ptr<const engine::NavMeshData> SchoolAssets::NavMesh(const std::filesystem::path& cacheFolder) {
  // Reads Geometry(), so a first call here may build the geometry too.
  static const std::shared_ptr<const engine::NavMeshData> mesh =
      cacheFolder.empty() ? engine::NavMeshBuilder::Build(*Geometry().navigation)
                          : engine::NavMeshCache::LoadOrBuild(*Geometry().navigation, {}, cacheFolder);
  return mesh;
}

}  // namespace content
