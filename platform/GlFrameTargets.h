#pragma once

#include "platform/Gl.h"

namespace platform {

// The offscreen pictures of a frame: the scene at the quality level's render scale, and one more of its
// size that holds first the outline mask (sharing the scene's depth) and then, once the outlines are in
// the scene, the finished scene when it is then scaled to the window. A frame may draw into a smaller
// part of them from the bottom left (the adaptive resolution), so that a change of scale remakes
// nothing. The finished frame goes into the window's back buffer, at the window's size.
class GlFrameTargets {
 public:
  GlFrameTargets() = default;
  ~GlFrameTargets();
  GlFrameTargets(const GlFrameTargets&) = delete;
  GlFrameTargets& operator=(const GlFrameTargets&) = delete;

  // Remakes the targets when a size differs from what they have; the whole of them is in use.
  void Ensure(int sceneWidth, int sceneHeight, int outputWidth, int outputHeight);
  // The part of the scene targets this frame draws into, at most their size.
  void Use(int width, int height);

  // Where the scene is drawn, with the viewport on the part in use.
  void BindSceneForDrawing() const;
  void BindMask() const;
  // The window's own framebuffer, which has no depth buffer: every view is drawn into the targets.
  void BindOutput() const;
  // Where the post pass finishes a scene smaller than the window, before it is scaled up: the mask's
  // picture, which the outlines have been drawn from by then, with the viewport on the part in use.
  void BindFinishedForDrawing() const;

  GLuint SceneFramebuffer() const { return sceneFramebuffer_; }
  GLuint SceneColor() const { return sceneColor_; }
  // The mask and the finished scene, one after the other.
  GLuint MaskColor() const { return spareColor_; }
  GLuint FinishedColor() const { return spareColor_; }
  // The part in use, and the size of the textures.
  int SceneWidth() const { return usedWidth_; }
  int SceneHeight() const { return usedHeight_; }
  int TextureWidth() const { return sceneWidth_; }
  int TextureHeight() const { return sceneHeight_; }
  int OutputWidth() const { return outputWidth_; }
  int OutputHeight() const { return outputHeight_; }

 private:
  void Release();
  // The targets at the recorded scene size; throws when the driver refuses them.
  void MakeSceneTargets();
  void UseArea() const;

  int sceneWidth_ = 0, sceneHeight_ = 0, outputWidth_ = 0, outputHeight_ = 0;
  int usedWidth_ = 0, usedHeight_ = 0;
  GLuint sceneFramebuffer_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
  GLuint spareFramebuffer_ = 0, spareColor_ = 0;
};

}  // namespace platform
