#include "content/school/SchoolPreparation.h"

#include <vector>

#include "content/school/SchoolAssets.h"
#include "engine/core/ParallelFor.h"
#include "engine/core/Threads.h"
#include "engine/physics/TriangleMeshShape.h"

namespace content {

SchoolPreparation::SchoolPreparation() {
  // Without threads the school's builder makes them when it first needs them.
  if (!engine::kThreadsAvailable) return;
  worker_ = std::thread([] {
    const SchoolGeometry& geometry = SchoolAssets::Geometry();
    std::vector<engine::MeshRef> solids{geometry.colliders};
    for (const FurnitureSolid& solid : geometry.furniture) solids.push_back(solid.mesh);
    // The school stands at the origin at its own scale, as its builder places it.
    engine::ParallelFor(solids.size() + 1, [&](std::size_t i) {
      if (i < solids.size()) {
        engine::TriangleMeshShape::Shared(solids[i], engine::Vec3(1));
      } else {
        SchoolAssets::MapPicture();
      }
    });
  });
}

SchoolPreparation::~SchoolPreparation() {
  if (worker_.joinable()) worker_.join();
}

}  // namespace content
