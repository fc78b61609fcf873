#pragma once

#include <epoxy/gl.h>

namespace platform {

// The offscreen pictures of a frame: the scene at the render scale (multisampled when asked, then
// resolved) and the outline mask sharing the scene's depth. The finished frame goes straight into
// the window's back buffer, at the window's size.
class GlFrameTargets {
 public:
  GlFrameTargets() = default;
  ~GlFrameTargets();
  GlFrameTargets(const GlFrameTargets&) = delete;
  GlFrameTargets& operator=(const GlFrameTargets&) = delete;

  // Remakes the targets when a size or the sample count differs from what they have.
  void Ensure(int sceneWidth, int sceneHeight, int samples, int outputWidth, int outputHeight);

  // Where the scene is drawn.
  void BindSceneForDrawing() const;
  // Resolves a multisampled scene into the textures the later passes read; depth only when asked.
  void Resolve(bool withDepth) const;
  void BindMask() const;
  // The window's own framebuffer.
  void BindOutput() const;

  GLuint SceneColor() const { return sceneColor_; }
  GLuint MaskColor() const { return maskColor_; }
  int SceneWidth() const { return sceneWidth_; }
  int SceneHeight() const { return sceneHeight_; }
  int OutputWidth() const { return outputWidth_; }
  int OutputHeight() const { return outputHeight_; }
  int Samples() const { return samples_; }

 private:
  void Release();

  int sceneWidth_ = 0, sceneHeight_ = 0, samples_ = -1, outputWidth_ = 0, outputHeight_ = 0;
  GLuint msaaFramebuffer_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
  GLuint sceneFramebuffer_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
  GLuint maskFramebuffer_ = 0, maskColor_ = 0;
};

}  // namespace platform
