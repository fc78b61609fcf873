#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/RuntimeService.h"
#include "platform/Gl.h"
#include "platform/GlFrameTargets.h"
#include "platform/GlMeshCache.h"
#include "platform/GlProgram.h"
#include "platform/GlTextureCache.h"
#include "platform/GpuFrameTimer.h"
#include "platform/ResolutionScaler.h"
#include "platform/SceneRenderer.h"
#include "platform/UiRenderer.h"

namespace platform {

struct FrameStats {
  SceneStats scene;
  int sceneWidth = 0;
  int sceneHeight = 0;
  bool antialiasing = false;
  // False when the view was copied to the window as drawn, without the post pass.
  bool postEffects = true;
  // Where the drawing took its time, a few frames ago.
  float shadowMilliseconds = 0;
  float sceneMilliseconds = 0;
  float postMilliseconds = 0;
  float uiMilliseconds = 0;
  // All of them: what the render scale follows.
  float drawMilliseconds = 0;
};

// Draws the active scene each frame, after LateUpdate: the 3D view from the active camera at the
// quality level's render scale (lowered while the frame runs over), the outline highlights blended into
// it, then one pass at that size that smooths its edges when the level asks, adds grain and vignette, a plain
// filtered scaling to the window when the scene is smaller, then the UI at the window's full
// resolution, into the window's back buffer. Needs a current OpenGL 3.3 context for its
// whole life. A frame that cannot be drawn (a shader that does not build, a target the driver refuses)
// drops the quality one level, with a log line; once the lowest level fails too, Failure() says why.
class GlRenderer : public engine::RuntimeService {
 public:
  GlRenderer();
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  int Priority() const override { return 100; }
  void Render(engine::Runtime& runtime) override;
  // Why the frames cannot be drawn even at the lowest quality; empty while they can.
  const std::string& Failure() const { return failure_; }

  // The finished frame's size: the window's drawable size.
  void SetOutputSize(int width, int height);
  // The finished frame (in the window's back buffer until it is swapped) as RGBA bytes, rows from the top.
  std::vector<std::uint8_t> ReadFrame(int& width, int& height) const;
  const FrameStats& Stats() const { return stats_; }
  // The GL renderer's name, and whether it draws on the processor (Mesa's llvmpipe and the like).
  static std::string RendererName();
  static bool IsSoftware();
  const UiRenderer& Ui() const { return ui_; }
  // Whether the render scale follows the measured frame time (on unless turned off, as for pictures
  // that must come out the same on every machine).
  void SetAdaptiveResolution(bool adaptive) { adaptive_ = adaptive; }

 private:
  void DrawFrame(engine::Runtime& runtime);
  // Blends the outlines around the mask into the scene, over the outlined objects' box.
  void DrawOutlines(const engine::Vec4& outlineBox, float outlineWidth);
  void DrawPost();
  // A part of the window in pixels, from its lower left corner.
  struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
  };
  // A box given in fractions of a picture this size, in whole pixels with a margin round it, inside the picture.
  static PixelBox PixelsOf(const engine::Vec4& box, int width, int height, float margin);
  // The part of a view drawn as it is that its objects may cover; empty when none is in view.
  PixelBox DrawnPixels(const SceneView& view) const;
  // The window cleared to the view's colour and the drawn box copied in from the scene target: a copy
  // of the whole window would be most of an idle title's processor time on software GL.
  void CopyDrawnToOutput(const PixelBox& drawn, const engine::Color& clear);
  // The post pass's variant: with edge smoothing or without.
  GlProgram& Post(bool antialias);

  GlMeshCache meshes_;
  GlTextureCache textures_;
  SceneRenderer scene_;
  UiRenderer ui_;
  std::unique_ptr<GlProgram> post_[2];
  std::unique_ptr<GlProgram> outline_;
  std::unique_ptr<GlProgram> upscale_;
  // The mask's picture is filtered for its second use, the finished scene; the outlines read it nearest.
  GLuint nearestSampler_ = 0;
  GlFrameTargets targets_;
  GpuFrameTimer timer_;
  GLuint emptyArray_ = 0;
  int outputWidth_ = 1280;
  int outputHeight_ = 720;
  float appliedScale_ = -1;
  bool antialias_ = false;
  std::string failure_;
  bool adaptive_ = true;
  ResolutionScaler scaler_;
  long frames_ = 0;
  FrameStats stats_;
};

}  // namespace platform
