/*
 * Owns two framebuffers of one size that share a depth and stencil texture, and switches drawing
 * between them and the window. Ensure must succeed first, as it makes the textures. Use may then
 * narrow the part drawn into, and each bind of a target applies that part as viewport and scissor.
 */
#include "platform/GlFrameTargets.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace platform {

namespace {

// Storage is allocated without contents. Clamping at the edges keeps filtered reads at the border
// from wrapping round to the opposite side.
GLuint MakeTexture(GLenum internalFormat, GLenum format, GLenum type, int width, int height, GLint filter) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), width, height, 0, format, type, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

// Checks whichever framebuffer is bound, so it must follow the attachments directly.
void CheckComplete(const char* what) {
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    throw std::runtime_error(std::string("the ") + what + " target is not usable (status " + std::to_string(status) +
                             ")");
  }
}

}  // namespace

GlFrameTargets::~GlFrameTargets() { Release(); }

// Works on half-made targets too, because OpenGL ignores the name 0 when deleting. Zeroing the
// names makes a second call harmless.
void GlFrameTargets::Release() {
  const GLuint framebuffers[] = {sceneFramebuffer_, spareFramebuffer_};
  glDeleteFramebuffers(2, framebuffers);
  const GLuint textures[] = {sceneColor_, sceneDepth_, spareColor_};
  glDeleteTextures(3, textures);
  sceneFramebuffer_ = sceneColor_ = sceneDepth_ = 0;
  spareFramebuffer_ = spareColor_ = 0;
}

// Sizes below 1, as a minimised window may give, are raised to 1. A change of the output size
// alone also remakes the textures, while a call with unchanged sizes leaves the part in use as it
// was.
void GlFrameTargets::Ensure(int sceneWidth, int sceneHeight, int outputWidth, int outputHeight) {
  sceneWidth = std::max(1, sceneWidth);
  sceneHeight = std::max(1, sceneHeight);
  outputWidth = std::max(1, outputWidth);
  outputHeight = std::max(1, outputHeight);
  if (sceneWidth == sceneWidth_ && sceneHeight == sceneHeight_ && outputWidth == outputWidth_ &&
      outputHeight == outputHeight_) {
    return;
  }
  Release();
  sceneWidth_ = usedWidth_ = sceneWidth;
  sceneHeight_ = usedHeight_ = sceneHeight;
  outputWidth_ = outputWidth;
  outputHeight_ = outputHeight;

  try {
    MakeSceneTargets();
  } catch (const std::runtime_error&) {
    // Nothing half made stays: the next frame makes them again, at whatever size it asks.
    Release();
    // Requested sizes are at least 1, so zeros here can never match and the next call is sure to
    // try again.
    sceneWidth_ = sceneHeight_ = outputWidth_ = outputHeight_ = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    throw;
  }
}

void GlFrameTargets::MakeSceneTargets() {
  const int sceneWidth = sceneWidth_, sceneHeight = sceneHeight_;
  sceneColor_ = MakeTexture(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, sceneWidth, sceneHeight, GL_LINEAR);
  sceneDepth_ =
      MakeTexture(GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, sceneWidth, sceneHeight, GL_NEAREST);
  glGenFramebuffers(1, &sceneFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor_, 0);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, sceneDepth_, 0);
  CheckComplete("scene");

  // Filtered for the scaling up; the outline pass reads the mask through a sampler of its own.
  spareColor_ = MakeTexture(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, sceneWidth, sceneHeight, GL_LINEAR);
  glGenFramebuffers(1, &spareFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, spareFramebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, spareColor_, 0);
  // The same depth as the scene's, so mask drawing can be tested against what the scene has
  // already drawn. It also forces both colour textures to keep the same size.
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, sceneDepth_, 0);
  CheckComplete("outline mask");
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Needs targets already made, since the upper bounds must not fall below 1. With 1280 by 720
// textures, asking for 1600 by 360 gives 1280 by 360.
void GlFrameTargets::Use(int width, int height) {
  usedWidth_ = std::clamp(width, 1, sceneWidth_);
  usedHeight_ = std::clamp(height, 1, sceneHeight_);
}

void GlFrameTargets::BindSceneForDrawing() const {
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer_);
  UseArea();
}

void GlFrameTargets::BindMask() const {
  glBindFramebuffer(GL_FRAMEBUFFER, spareFramebuffer_);
  UseArea();
}

void GlFrameTargets::BindFinishedForDrawing() const { BindMask(); }

// The viewport alone does not limit glClear, which the scissor does.
void GlFrameTargets::UseArea() const {
  glViewport(0, 0, usedWidth_, usedHeight_);
  // Clears keep to the part in use too.
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, usedWidth_, usedHeight_);
}

void GlFrameTargets::BindOutput() const {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // The scissor left on by a target would otherwise cut the window's picture down to the part in
  // use.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, outputWidth_, outputHeight_);
}

}  // namespace platform
