/*
 * Draws a frame in passes that feed each other: the scene goes into an offscreen target, outlines
 * are blended over it, and then either the post pass or a plain copy brings it to the window,
 * where the UI goes on top. DrawFrame picks the sizes and the route and marks the timer after each
 * pass, in the timer's order. Render wraps it and turns a runtime_error from any step into a lower
 * quality level for the next frame. Shader programs are built when first needed, so such an error
 * can come in the middle of a frame.
 */
#include "platform/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Outline.h"
#include "engine/render/QualitySettings.h"
#include "engine/runtime/Runtime.h"
#include "platform/Shaders.h"

namespace platform {

namespace {
// At 60 frames a second this is every two seconds.
constexpr long kCollectEveryFrames = 120;
constexpr float kGrain = 0.045f;
// Filtering on the way up to the window averages neighbouring grains, which takes about a third off
// their strength.
constexpr float kScaledGrainGain = 1.5f;
}  // namespace

// The scene and UI renderers work with these caches, so the caches must stay declared before them
// in the class: members are built in that order and destroyed in reverse.
GlRenderer::GlRenderer() : scene_(meshes_, textures_), ui_(textures_) {
  // A core profile refuses to draw without a vertex array bound, even when the shader reads no
  // attributes, as in the full-picture passes here.
  glGenVertexArrays(1, &emptyArray_);
  glGenSamplers(1, &nearestSampler_);
  glSamplerParameteri(nearestSampler_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glSamplerParameteri(nearestSampler_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glSamplerParameteri(nearestSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(nearestSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// The flag is the index: 0 is the plain variant, 1 the smoothing one. If the build throws, the
// slot stays empty and the next call tries again.
GlProgram& GlRenderer::Post(bool antialias) {
  std::unique_ptr<GlProgram>& program = post_[antialias];
  if (!program) {
    program = std::make_unique<GlProgram>("post", shaders::kPostVertex, shaders::kPostFragment,
                                          antialias ? "#define ANTIALIAS\n" : "");
  }
  return *program;
}

GlRenderer::~GlRenderer() {
  glDeleteSamplers(1, &nearestSampler_);
  glDeleteVertexArrays(1, &emptyArray_);
}

// Looks for a known software renderer's name anywhere in the string, since drivers add versions
// and other details around it.
bool GlRenderer::IsSoftware() {
  const std::string name = RendererName();
  for (const char* software : {"llvmpipe", "softpipe", "swrast", "SwiftShader", "Software Rasterizer"}) {
    if (name.find(software) != std::string::npos) return true;
  }
  return false;
}

// Only notes the size; the next DrawFrame sees that it differs from the targets' and resizes them.
// The minimum of 1 keeps a window of no size from asking for empty targets and dividing by zero
// later.
void GlRenderer::SetOutputSize(int width, int height) {
  outputWidth_ = std::max(1, width);
  outputHeight_ = std::max(1, height);
}

void GlRenderer::Render(engine::Runtime& runtime) {
  // Once the lowest level has failed, nothing is tried again.
  if (!failure_.empty()) return;
  try {
    DrawFrame(runtime);
  } catch (const std::runtime_error& error) {
    // The frame is lost; a lower level asks less of the driver (smaller targets, a smaller shadow map or
    // none, simpler shaders).
    engine::QualitySettings& quality = runtime.Service<engine::QualitySettings>();
    // Each failed frame costs one level: starting at level 2, three failures in a row go to 1, to
    // 0 and then to failure_.
    if (quality.Level() == 0) {
      failure_ = error.what();
      engine::Log::Write(std::string("Graphics: ") + error.what() + ", even at the lowest quality");
      return;
    }
    quality.SetLevel(quality.Level() - 1);
    engine::Log::Write(std::string("Graphics: ") + error.what() + "; the quality drops to " + quality.Current().name);
  }
}

void GlRenderer::DrawFrame(engine::Runtime& runtime) {
  timer_.BeginFrame();
  engine::Scene* scene = runtime.ActiveScene();
  engine::QualitySettings& quality = runtime.Service<engine::QualitySettings>();
  // Costly changes (target sizes) wait for a resize unless asked to apply at once.
  const bool resized = targets_.OutputWidth() != outputWidth_ || targets_.OutputHeight() != outputHeight_;
  // TakeExpensiveChange stands first so that it is asked on every frame. The applied scale starts
  // at -1, which makes the first frame take the level's scale.
  if (quality.TakeExpensiveChange() || resized || appliedScale_ < 0) {
    appliedScale_ = quality.RenderScale();
    scaler_.Reset(appliedScale_);
  }
  antialias_ = quality.Antialiasing();
  // TakeFresh comes first so that a measurement is used up even while adaptive scaling is off. The
  // budget is the time of one frame: a target of 60 gives about 16.7 ms.
  if (timer_.TakeFresh() && adaptive_) {
    scaler_.Measure(timer_.TotalMilliseconds(), 1000.0f / static_cast<float>(std::max(1, quality.TargetFrameRate())));
  }
  engine::Camera* camera = scene ? engine::Camera::Active(*scene) : nullptr;
  const bool outlinesWanted = camera && scene->FindComponent<engine::Outline>();
  // Without post effects or outlines there is nothing to do between the scene and the window, so the
  // scene is drawn at the window's size, whatever the render scale, and copied there as it is.
  const bool direct = camera && !camera->postEffects && !outlinesWanted;
  // Two scales: the textures are sized by the applied one, and this frame fills only the part
  // given by the scaler. For a 1280x720 window at 0.75 the textures are 960x540; with the scaler
  // at 0.5 the scene uses 640x360 of them.
  const float targetScale = direct ? 1.0f : appliedScale_;
  const float scale = direct ? 1.0f : adaptive_ ? scaler_.Scale() : appliedScale_;
  targets_.Ensure(static_cast<int>(std::lround(outputWidth_ * targetScale)),
                  static_cast<int>(std::lround(outputHeight_ * targetScale)), outputWidth_, outputHeight_);
  targets_.Use(static_cast<int>(std::lround(outputWidth_ * scale)),
               static_cast<int>(std::lround(outputHeight_ * scale)));
  const int viewWidth = targets_.SceneWidth();
  const int viewHeight = targets_.SceneHeight();
  SceneView view;
  if (camera) {
    view = SceneRenderer::ViewFrom(*camera, viewWidth, viewHeight);
    scene_.Prepare(*scene, *camera, view, quality);
  }
  timer_.EndPass(GpuFrameTimer::kShadow);
  PixelBox drawn{0, 0, viewWidth, viewHeight};
  if (direct) {
    // A direct view always has a camera, so the view is filled in by now. With the box's corner at
    // (300, 200) the viewport starts at (-300, -200), and that view pixel lands on the target's
    // (0, 0).
    drawn = DrawnPixels(view);
    targets_.BindSceneForDrawing();
    // The box's corner at the target's: the view keeps its size and place, shifted.
    glViewport(-drawn.x, -drawn.y, viewWidth, viewHeight);
    glScissor(0, 0, drawn.width, drawn.height);
  } else {
    targets_.BindSceneForDrawing();
  }
  if (direct && drawn.width * drawn.height == 0) {
    // Nothing in view: the window's clear is the whole picture.
  } else if (camera) {
    scene_.Draw(*scene, *camera, view, quality);
  } else {
    // No scene or no active camera: a black picture, which still goes through the post pass
    // because direct is false.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  engine::Vec4 box(0);
  bool outline = false;
  float widthAt720 = 0;
  if (outlinesWanted) {
    targets_.BindMask();
    // Fills in the box and the width, and tells whether there is an outline to draw.
    outline = scene_.DrawOutlineMask(*scene, view, box, widthAt720);
  }
  timer_.EndPass(GpuFrameTimer::kScene);
  // Widths are given for a picture 720 rows high: 2 becomes 3 at 1080 rows, while 1 at 360 rows
  // would be 0.5 and is raised to 1 so that the line does not vanish.
  if (outline) DrawOutlines(box, std::max(1.0f, widthAt720 * static_cast<float>(viewHeight) / 720.0f));
  if (direct) {
    CopyDrawnToOutput(drawn, camera->clearColor);
  } else {
    DrawPost();
  }

  timer_.EndPass(GpuFrameTimer::kPost);
  if (scene) {
    // The UI is laid out in the input's screen size, not in the scene's or the target's pixels.
    const engine::Input& input = runtime.Service<engine::Input>();
    const engine::Vec2 screen(static_cast<float>(std::max(1, input.ScreenWidth())),
                              static_cast<float>(std::max(1, input.ScreenHeight())));
    ui_.Draw(*scene, screen);
  }
  timer_.EndPass(GpuFrameTimer::kUi);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);

  // Runs after all drawing, so nothing freed here is still needed by this frame. DrawPost has
  // already used the old count, so the first frame's grain seed is 0.
  if (++frames_ % kCollectEveryFrames == 0) {
    meshes_.Collect();
    textures_.Collect();
  }
  stats_.scene = scene_.Stats();
  stats_.sceneWidth = viewWidth;
  stats_.sceneHeight = viewHeight;
  stats_.postEffects = !direct;
  stats_.antialiasing = antialias_;
  stats_.shadowMilliseconds = timer_.Milliseconds(GpuFrameTimer::kShadow);
  stats_.sceneMilliseconds = timer_.Milliseconds(GpuFrameTimer::kScene);
  stats_.postMilliseconds = timer_.Milliseconds(GpuFrameTimer::kPost);
  stats_.uiMilliseconds = timer_.Milliseconds(GpuFrameTimer::kUi);
  stats_.drawMilliseconds = timer_.TotalMilliseconds();
}

void GlRenderer::DrawOutlines(const engine::Vec4& outlineBox, float outlineWidth) {
  const engine::Vec2 used(static_cast<float>(targets_.SceneWidth()), static_cast<float>(targets_.SceneHeight()));
  // The outline lies outside the objects' box, so the box grows by its width and one pixel more.
  const PixelBox reached = PixelsOf(outlineBox, targets_.SceneWidth(), targets_.SceneHeight(), outlineWidth + 1.0f);
  if (reached.width == 0 || reached.height == 0) return;
  targets_.BindSceneForDrawing();
  glScissor(reached.x, reached.y, reached.width, reached.height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  // An outline of alpha 0.75 over a scene alpha of 1 leaves 0.25 there.
  glEnable(GL_BLEND);
  // The scene's alpha falls below 1 where an outline is, which the smoothing leaves alone.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
  const engine::Vec2 texel(1.0f / static_cast<float>(targets_.TextureWidth()),
                           1.0f / static_cast<float>(targets_.TextureHeight()));
  if (!outline_) outline_ = std::make_unique<GlProgram>("outline", shaders::kPostVertex, shaders::kOutlineFragment);
  outline_->Use();
  outline_->Set("uMask", 2);
  outline_->Set("uSceneUvMax", (used - 0.5f) * texel);
  outline_->Set("uSceneTexel", texel);
  outline_->Set("uOutlineWidth", outlineWidth);
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, targets_.MaskColor());
  // A bound sampler overrides the texture's own filtering on that unit. It is unbound after the
  // draw, or whatever is read through unit 2 next would be read nearest as well.
  glBindSampler(2, nearestSampler_);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(emptyArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glBindSampler(2, 0);
  glDisable(GL_BLEND);
}

// The box holds left, bottom, right and top as fractions. Rounding goes outwards: 0.25 to 0.5 of
// 640 pixels with a margin of 1 gives 159 to 321, a width of 162. A box wholly outside the picture
// would come out negative and is made 0 wide or high.
GlRenderer::PixelBox GlRenderer::PixelsOf(const engine::Vec4& box, int width, int height, float margin) {
  const engine::Vec2 size(static_cast<float>(width), static_cast<float>(height));
  const int left = std::max(0, static_cast<int>(std::floor(box.x * size.x - margin)));
  const int bottom = std::max(0, static_cast<int>(std::floor(box.y * size.y - margin)));
  const int right = std::min(width, static_cast<int>(std::ceil(box.z * size.x + margin)));
  const int top = std::min(height, static_cast<int>(std::ceil(box.w * size.y + margin)));
  return {left, bottom, std::max(0, right - left), std::max(0, top - bottom)};
}

GlRenderer::PixelBox GlRenderer::DrawnPixels(const SceneView& view) const {
  engine::Vec4 box;
  if (!scene_.DrawnBox(view, box)) return {};
  // A pixel more on each side: the spheres' box is worked out in floats.
  return PixelsOf(box, view.width, view.height, 1.0f);
}

// The clear comes first because the copy covers only the box; with an empty box the clear colour
// is the whole picture.
void GlRenderer::CopyDrawnToOutput(const PixelBox& drawn, const engine::Color& clear) {
  targets_.BindOutput();
  glClearColor(clear.r, clear.g, clear.b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  if (drawn.width * drawn.height == 0) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, targets_.SceneFramebuffer());
  // The source starts at (0, 0) because DrawFrame shifted the box there; both rectangles have the
  // same size, so pixels are copied one to one.
  glBlitFramebuffer(0, 0, drawn.width, drawn.height, drawn.x, drawn.y, drawn.x + drawn.width, drawn.y + drawn.height,
                    GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Outlines are already in the scene's colour by now, so grain and vignette fall on them too.
void GlRenderer::DrawPost() {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  // The effects run at the scene's size; only a plain filtered read runs at the window's, and only when
  // the scene is smaller.
  const bool scaled =
      targets_.SceneWidth() != targets_.OutputWidth() || targets_.SceneHeight() != targets_.OutputHeight();
  if (scaled) {
    targets_.BindFinishedForDrawing();
  } else {
    targets_.BindOutput();
  }
  // The scene fills only the part of its textures in use; half a texel in from that part's edge
  // keeps the filtering from reaching past it.
  const engine::Vec2 texel(1.0f / static_cast<float>(targets_.TextureWidth()),
                           1.0f / static_cast<float>(targets_.TextureHeight()));
  const engine::Vec2 used(static_cast<float>(targets_.SceneWidth()), static_cast<float>(targets_.SceneHeight()));
  // With 640 of 960 texels in use this is 639.5 / 960, about 0.666: the centre of the last texel
  // drawn this frame.
  const engine::Vec2 lastTexelCentre = (used - 0.5f) * texel;
  glBindVertexArray(emptyArray_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, targets_.SceneColor());
  GlProgram& program = Post(antialias_);
  program.Use();
  program.Set("uScene", 0);
  program.Set("uSceneUvMax", lastTexelCentre);
  program.Set("uSceneTexel", texel);
  // A new grain every frame; the same sequence on every run.
  program.Set("uGrainSeed", static_cast<std::uint32_t>(frames_) * 2654435761u);
  // When scaled, 0.045 becomes 0.0675 to make up for the filtering.
  program.Set("uGrainAmount", scaled ? kGrain * kScaledGrainGain : kGrain);
  // Width over height, so a 16:9 picture gives about (1.78, 1).
  program.Set("uVignetteAspect", engine::Vec2(used.x / used.y, 1.0f));
  glDrawArrays(GL_TRIANGLES, 0, 3);

  if (scaled) {
    targets_.BindOutput();
    if (!upscale_) {
      upscale_ = std::make_unique<GlProgram>("upscale", shaders::kUpscaleVertex, shaders::kUpscaleFragment);
    }
    upscale_->Use();
    upscale_->Set("uPicture", 0);
    upscale_->Set("uUvMin", texel * 0.5f);
    upscale_->Set("uUvMax", lastTexelCentre);
    // Takes the scene's place on unit 0, which is still active, so it must wait until the post
    // pass has been drawn.
    glBindTexture(GL_TEXTURE_2D, targets_.FinishedColor());
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  }
  glBindVertexArray(0);
}

// Gives the size the targets were last set to, which may differ from a size passed to
// SetOutputSize since the last frame.
std::vector<std::uint8_t> GlRenderer::ReadFrame(int& width, int& height) const {
  width = targets_.OutputWidth();
  height = targets_.OutputHeight();
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
  if (width <= 0 || height <= 0) return pixels;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  // Rows without padding, as the stride below counts on.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL's rows run from the bottom; pictures are stored from the top.
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  // Swaps rows from both ends towards the middle: of 5 rows, 0 trades with 4 and 1 with 3, and row
  // 2 stays where it is.
  for (int y = 0; y < height / 2; ++y) {
    std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(y * stride),
                     pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * stride),
                     pixels.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * stride));
  }
  return pixels;
}

}  // namespace platform
