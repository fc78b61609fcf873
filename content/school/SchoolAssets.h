#pragma once

#include <filesystem>
#include <memory>

#include "content/school/SchoolGeometry.h"
#include "content/school/SchoolMapPicture.h"
#include "engine/nav/NavMeshData.h"

namespace content {

// The standard school's built data, made once per process and shared by every load of the game scene:
// none of it changes after it is made.
class SchoolAssets {
 public:
  static const SchoolGeometry& Geometry();
  // One and a half pixels per map unit: sharp on the map panel of a phone held sideways.
  static const SchoolMapPicture& MapPicture();
  // Read from the cache folder, or built (and stored there when the folder is given); the first call's
  // folder is the one used for the rest of the process.
  static std::shared_ptr<const engine::NavMeshData> NavMesh(const std::filesystem::path& cacheFolder);
};

}  // namespace content
