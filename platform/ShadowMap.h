#pragma once

#include "engine/core/Math.h"
#include "platform/Gl.h"

namespace platform {

// The depth of the scene as a spot light sees it, for the lit shader's shadow test: a square depth
// texture compared in the sampler, so one lookup gives a softened edge.
class ShadowMap {
 public:
  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // Remakes the texture when the size changes; 0 frees it.
  void Ensure(int size);
  int Size() const { return size_; }
  // Binds the map for drawing, cleared, with the viewport over all of it.
  void BindForDrawing() const;
  GLuint Texture() const { return texture_; }

  // The light's view and projection for a spot at position looking along direction, its cone (full
  // angle, degrees) and range; and the matrix from world space to the map's texture space and depth.
  static engine::Mat4 LightViewProjection(const engine::Vec3& position, const engine::Vec3& direction,
                                          float coneDegrees, float range);
  static engine::Mat4 TextureMatrix(const engine::Mat4& lightViewProjection);

 private:
  void Release();

  int size_ = 0;
  GLuint texture_ = 0;
  GLuint framebuffer_ = 0;
};

}  // namespace platform
