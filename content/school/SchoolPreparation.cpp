#include "content/school/SchoolPreparation.h"

#include <vector>

#include "content/school/SchoolAssets.h"
#include "engine/core/ParallelFor.h"
#include "engine/core/Threads.h"
#include "engine/physics/TriangleMeshShape.h"
#include "engine/runtime/AppFolders.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/screens/BreakDialog.h"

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

void SchoolPreparation::EndFrame(engine::Runtime& runtime) {
  if (engine::kThreadsAvailable || done_) return;
  // The briefing's page stands still while it is read, so a frame's pause there goes unseen; not while it
  // fades in, nor once its start is tapped and it plays its leaving.
  const engine::Scene* scene = runtime.ActiveScene();
  const auto* briefing = scene ? scene->FindComponent<game::BreakDialog>() : nullptr;
  if (!briefing || briefing->isSceneChanging || (briefing->fade && briefing->fade->Object().ActiveSelf())) return;
  const SchoolGeometry& geometry = SchoolAssets::Geometry();
  const std::size_t piece = piecesMade_++;
  // The geometry itself was the first piece.
  if (piece == 0) return;
  if (piece == 1) {
    engine::TriangleMeshShape::Shared(geometry.colliders, engine::Vec3(1));
  } else if (piece < 2 + geometry.furniture.size()) {
    engine::TriangleMeshShape::Shared(geometry.furniture[piece - 2].mesh, engine::Vec3(1));
  } else if (piece == 2 + geometry.furniture.size()) {
    SchoolAssets::MapPicture();
  } else {
    const auto* folders = runtime.FindService<engine::AppFolders>();
    SchoolAssets::NavMesh(folders ? folders->cacheFolder : std::filesystem::path());
    done_ = true;
  }
}

}  // namespace content
