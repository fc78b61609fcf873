/*
 * Gathers the physics world's unexpired debug lines into one vertex array on the processor and
 * streams it to a single buffer, once for the depth-tested lines and once for the rest. The
 * constructor fixes the vertex layout that Draw then fills, so the two must agree on seven floats
 * per vertex.
 */
#include "platform/DebugLineRenderer.h"

#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "platform/GlMeshCache.h"
#include "platform/Shaders.h"

namespace platform {

namespace {
constexpr GLsizei kFloatsPerVertex = 7;  // position and colour
}

DebugLineRenderer::DebugLineRenderer() {
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glEnableVertexAttribArray(GlMeshCache::kPosition);
  // The attribute pointers record the buffer bound at this moment, so it must be bound first. A
  // vertex takes 28 bytes, with the colour starting at byte 12.
  glVertexAttribPointer(GlMeshCache::kPosition, 3, GL_FLOAT, GL_FALSE, kFloatsPerVertex * sizeof(float), nullptr);
  glEnableVertexAttribArray(GlMeshCache::kColor);
  glVertexAttribPointer(GlMeshCache::kColor, 4, GL_FLOAT, GL_FALSE, kFloatsPerVertex * sizeof(float),
                        reinterpret_cast<const void*>(3 * sizeof(float)));
  glBindVertexArray(0);
}

DebugLineRenderer::~DebugLineRenderer() {
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

// Makes at most two draw calls, and none without a physics world or lines.
int DebugLineRenderer::Draw(const engine::Scene& scene, const engine::Mat4& viewProjection) {
  const engine::PhysicsWorld* world = scene.FindSystem<engine::PhysicsWorld>();
  if (!world || world->DebugLines().empty()) return 0;
  int calls = 0;
  if (!program_) program_ = std::make_unique<GlProgram>("lines", shaders::kLineVertex, shaders::kLineFragment);
  program_->Use();
  program_->Set("uViewProjection", viewProjection);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // Tested lines go first, so that the untested ones end up on top of them.
  for (const bool depthTest : {true, false}) {
    vertices_.clear();
    for (const engine::DebugLine& line : world->DebugLines()) {
      // A line that expires exactly now is still drawn.
      if (line.depthTest != depthTest || line.expiresAt < engine::Time::time()) continue;
      for (const engine::Vec3& p : {line.from, line.to}) {
        vertices_.insert(vertices_.end(), {p.x, p.y, p.z, line.color.r, line.color.g, line.color.b, line.color.a});
      }
    }
    if (vertices_.empty()) continue;
    if (depthTest) {
      glEnable(GL_DEPTH_TEST);
    } else {
      glDisable(GL_DEPTH_TEST);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
                 GL_STREAM_DRAW);
    // Two lines give 4 vertices, or 28 floats, and 28 / 7 is the vertex count passed.
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(vertices_.size()) / kFloatsPerVertex);
    ++calls;
  }
  // Depth testing is left on and blending off, whichever pass ran last.
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  return calls;
}

}  // namespace platform
