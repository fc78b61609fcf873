#include "platform/GlFrameTargets.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace platform {

namespace {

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

void CheckComplete(const char* what) {
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    throw std::runtime_error(std::string("the ") + what + " target is not usable (status " + std::to_string(status) +
                             ")");
  }
}

}  // namespace

GlFrameTargets::~GlFrameTargets() { Release(); }

void GlFrameTargets::Release() {
  const GLuint framebuffers[] = {msaaFramebuffer_, sceneFramebuffer_, maskFramebuffer_};
  glDeleteFramebuffers(3, framebuffers);
  const GLuint renderbuffers[] = {msaaColor_, msaaDepth_};
  glDeleteRenderbuffers(2, renderbuffers);
  const GLuint textures[] = {sceneColor_, sceneDepth_, maskColor_};
  glDeleteTextures(3, textures);
  msaaFramebuffer_ = msaaColor_ = msaaDepth_ = 0;
  sceneFramebuffer_ = sceneColor_ = sceneDepth_ = 0;
  maskFramebuffer_ = maskColor_ = 0;
}

void GlFrameTargets::Ensure(int sceneWidth, int sceneHeight, int samples, int outputWidth, int outputHeight) {
  sceneWidth = std::max(1, sceneWidth);
  sceneHeight = std::max(1, sceneHeight);
  outputWidth = std::max(1, outputWidth);
  outputHeight = std::max(1, outputHeight);
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  samples = std::clamp(samples, 0, static_cast<int>(maxSamples));
  if (samples == 1) samples = 0;
  if (sceneWidth == sceneWidth_ && sceneHeight == sceneHeight_ && samples == samples_ && outputWidth == outputWidth_ &&
      outputHeight == outputHeight_) {
    return;
  }
  Release();
  sceneWidth_ = sceneWidth;
  sceneHeight_ = sceneHeight;
  samples_ = samples;
  outputWidth_ = outputWidth;
  outputHeight_ = outputHeight;

  sceneColor_ = MakeTexture(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, sceneWidth, sceneHeight, GL_LINEAR);
  sceneDepth_ =
      MakeTexture(GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, sceneWidth, sceneHeight, GL_NEAREST);
  glGenFramebuffers(1, &sceneFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor_, 0);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, sceneDepth_, 0);
  CheckComplete("scene");

  if (samples > 0) {
    glGenRenderbuffers(1, &msaaColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, sceneWidth, sceneHeight);
    glGenRenderbuffers(1, &msaaDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, sceneWidth, sceneHeight);
    glGenFramebuffers(1, &msaaFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
    CheckComplete("multisampled scene");
  }

  maskColor_ = MakeTexture(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, sceneWidth, sceneHeight, GL_NEAREST);
  glGenFramebuffers(1, &maskFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, maskFramebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, maskColor_, 0);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, sceneDepth_, 0);
  CheckComplete("outline mask");
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlFrameTargets::BindSceneForDrawing() const {
  glBindFramebuffer(GL_FRAMEBUFFER, samples_ > 0 ? msaaFramebuffer_ : sceneFramebuffer_);
  glViewport(0, 0, sceneWidth_, sceneHeight_);
}

void GlFrameTargets::Resolve(bool withDepth) const {
  if (samples_ <= 0) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFramebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, sceneFramebuffer_);
  glBlitFramebuffer(0, 0, sceneWidth_, sceneHeight_, 0, 0, sceneWidth_, sceneHeight_,
                    GL_COLOR_BUFFER_BIT | (withDepth ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0u), GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlFrameTargets::BindMask() const {
  glBindFramebuffer(GL_FRAMEBUFFER, maskFramebuffer_);
  glViewport(0, 0, sceneWidth_, sceneHeight_);
}

void GlFrameTargets::BindOutput() const {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, outputWidth_, outputHeight_);
}

}  // namespace platform
