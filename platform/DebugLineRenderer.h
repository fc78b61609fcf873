#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "platform/Gl.h"
#include "platform/GlProgram.h"

namespace engine {
class Scene;
}

namespace platform {

// Draws the physics world's debug lines that are still due, those that ask for it through the depth
// test and the others over everything. Its shader is made with the first line, so that a game that draws
// none (every release build) does not hold it.
class DebugLineRenderer {
 public:
  DebugLineRenderer();
  ~DebugLineRenderer();
  DebugLineRenderer(const DebugLineRenderer&) = delete;
  DebugLineRenderer& operator=(const DebugLineRenderer&) = delete;

  // Returns the draw calls made.
  int Draw(const engine::Scene& scene, const engine::Mat4& viewProjection);

 private:
  std::unique_ptr<GlProgram> program_;
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
  std::vector<float> vertices_;
};

}  // namespace platform
