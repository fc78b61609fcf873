#include "engine/physics/BoxCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/physics/BulletConvert.h"

namespace engine {

namespace {
constexpr float kMargin = 0.001f;
}  // namespace

std::shared_ptr<btCollisionShape> BoxCollider::BuildShape(const Vec3& scale) {
  const Vec3 half = glm::abs(size) * scale * 0.5f;
  auto box = std::make_unique<btBoxShape>(ToBt(half));
  // Bullet rounds a box's edges by its margin, which leaves a groove where two boxes meet flush: a body sliding
  // over a floor of boxes would hop at every seam. A thin margin keeps the edges sharp.
  box->setMargin(std::min(kMargin, std::min({half.x, half.y, half.z}) * 0.5f));
  return box;
}

}  // namespace engine
