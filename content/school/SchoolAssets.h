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
  // 0.85 pixels per map unit: on the panel of a 1080-pixel-high screen about one texel to a screen pixel,
  // so the plan is as sharp as the screen shows it; more would only take memory.
  static const SchoolMapPicture& MapPicture();
  // Read from the cache folder, or built (and stored there when the folder is given); the first call's
  // folder is the one used for the rest of the process.
  static std::shared_ptr<const engine::NavMeshData> NavMesh(const std::filesystem::path& cacheFolder);
};

}  // namespace content
