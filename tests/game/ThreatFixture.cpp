/*
 * Supplies what the threat tests share: a navigation mesh baked once, on first use, from two
 * triangles spanning -30 to 30 in x and z, and a clip of zero samples.
 */
#include "tests/game/ThreatFixture.h"

#include "engine/nav/NavMeshBuilder.h"
#include "engine/render/Mesh.h"

namespace threattest {

std::shared_ptr<const engine::NavMeshData> ThreatFixture::HallNavMesh() {
  static const auto mesh = [] {
    engine::Mesh floor;
    floor.positions = {{-30, 0, -30}, {-30, 0, 30}, {30, 0, 30}, {30, 0, -30}};
    floor.indices = {0, 1, 2, 0, 2, 3};
    return engine::NavMeshBuilder::Build(floor);
  }();
  return mesh;
}

engine::AudioClipRef Clip() {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->samples.assign(4410, 0.0f);
  return clip;
}

}  // namespace threattest
