#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Scene;

// A view into the scene. The active camera is the enabled one with the highest depth.
class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.05f;
  float farClip = 120;
  float depth = 0;
  Color clearColor = Color::Black();
  // Grain, vignette and edge smoothing over the view. A view that is black but for a lit middle shows
  // nothing of them, and without them only the box its objects cover is drawn and copied into the
  // window, far cheaper on software GL.
  bool postEffects = true;

  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix(float aspect) const;
  static Camera* Active(const Scene& scene);
};

}  // namespace engine
