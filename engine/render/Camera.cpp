#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/Scene.h"

namespace engine {

Mat4 Camera::ViewMatrix() const {
  // Our world is left-handed (+z forward); flip z into the right-handed view space GL expects.
  const Mat4 flipZ = glm::scale(Mat4(1), Vec3(1, 1, -1));
  const SceneObject& object = Object();
  const Mat4 world = glm::translate(Mat4(1), object.Position()) * glm::mat4_cast(object.Rotation());
  return flipZ * glm::inverse(world);
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
  return glm::perspective(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

Camera* Camera::Active(const Scene& scene) {
  Camera* best = nullptr;
  for (Camera* camera : scene.FindComponents<Camera>()) {
    if (!best || camera->depth > best->depth) best = camera;
  }
  return best;
}

}  // namespace engine
