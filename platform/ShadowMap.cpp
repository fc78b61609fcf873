/*
 * Keeps a square depth texture and its framebuffer for a spot light's shadows, and builds the
 * matrices to fill and read it. Ensure must have run with a positive size before BindForDrawing.
 * The casters are drawn with LightViewProjection's matrix, and TextureMatrix turns that same
 * matrix into the one for looking the depths up. A GL context must be current, for the destructor
 * too.
 */
#include "platform/ShadowMap.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>

namespace platform {

ShadowMap::~ShadowMap() { Release(); }

// GL ignores the name 0 when deleting, so this may run on an empty map or twice.
void ShadowMap::Release() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &texture_);
  framebuffer_ = texture_ = 0;
  size_ = 0;
}

void ShadowMap::Ensure(int size) {
  // An unchanged size costs no GL call; 0 or less just frees the map.
  if (size == size_) return;
  Release();
  if (size <= 0) return;
  size_ = size;
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // 16 bits hold the few metres a torch reaches finely enough, at half the memory of 24 (stored in 32).
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
  // Linear filtering of the comparisons softens the shadows' edges at no extra lookups.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Makes a lookup return the comparison's result, as sampler2DShadow needs: 1 where the point is
  // no further than the stored depth.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  // A depth-only target (glDrawBuffer is not in GLES 3.0).
  const GLenum noColor = GL_NONE;
  glDrawBuffers(1, &noColor);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    // Also sets size_ back to 0, so a later call with this size tries again.
    Release();
    throw std::runtime_error("the shadow map target is not usable");
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ShadowMap::BindForDrawing() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_, size_);
  // glClear obeys the scissor and the depth mask; left as they were, old depths could survive.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearDepthf(1);
  glClear(GL_DEPTH_BUFFER_BIT);
}

engine::Mat4 ShadowMap::LightViewProjection(const engine::Vec3& position, const engine::Vec3& direction,
                                            float coneDegrees, float range) {
  const engine::Vec3 forward = glm::normalize(direction);
  // An up vector along the view would leave lookAt no sideways axis, as with a light pointing
  // straight down.
  const engine::Vec3 up = std::abs(forward.y) > 0.99f ? engine::Vec3(0, 0, 1) : engine::Vec3(0, 1, 0);
  const engine::Mat4 view = glm::lookAt(position, position + forward, up);
  // The whole cone's angle; near 180 degrees the tangent of its half grows without bound.
  const float fov = glm::radians(std::clamp(coneDegrees, 1.0f, 170.0f));
  return glm::perspective(fov, 1.0f, 0.1f, std::max(0.2f, range)) * view;
}

engine::Mat4 ShadowMap::TextureMatrix(const engine::Mat4& lightViewProjection) {
  // Clip space -1..1 to texture space 0..1, depth included.
  const engine::Mat4 bias =
      glm::translate(engine::Mat4(1), engine::Vec3(0.5f)) * glm::scale(engine::Mat4(1), engine::Vec3(0.5f));
  // Applied before the division by w: x = -w becomes 0 and x = w stays w, which the shader's
  // division makes 1.
  return bias * lightViewProjection;
}

}  // namespace platform
