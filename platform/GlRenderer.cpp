#include "platform/GlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Outline.h"
#include "engine/render/QualitySettings.h"
#include "engine/runtime/Runtime.h"
#include "platform/Shaders.h"

namespace platform {

namespace {
constexpr long kCollectEveryFrames = 120;
constexpr float kGrain = 0.045f;
constexpr int kGrainSize = 128;
}  // namespace

GlRenderer::GlRenderer()
    : scene_(meshes_, textures_),
      ui_(textures_),
      post_("post", shaders::kPostVertex, shaders::kPostFragment),
      postOutline_("post with outline", shaders::kPostVertex, shaders::kPostFragment, "#define OUTLINE\n") {
  glGenVertexArrays(1, &emptyArray_);
  std::vector<std::uint8_t> noise(kGrainSize * kGrainSize);
  std::uint32_t state = 12345;
  for (std::uint8_t& value : noise) {
    state = state * 1664525u + 1013904223u;
    value = static_cast<std::uint8_t>(state >> 24);
  }
  glGenTextures(1, &grain_);
  glBindTexture(GL_TEXTURE_2D, grain_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kGrainSize, kGrainSize, 0, GL_RED, GL_UNSIGNED_BYTE, noise.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlRenderer::~GlRenderer() {
  glDeleteTextures(1, &grain_);
  glDeleteVertexArrays(1, &emptyArray_);
}

std::string GlRenderer::RendererName() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name ? name : "";
}

bool GlRenderer::IsSoftware() {
  const std::string name = RendererName();
  for (const char* software : {"llvmpipe", "softpipe", "swrast", "SwiftShader", "Software Rasterizer"}) {
    if (name.find(software) != std::string::npos) return true;
  }
  return false;
}

void GlRenderer::SetOutputSize(int width, int height) {
  outputWidth_ = std::max(1, width);
  outputHeight_ = std::max(1, height);
}

void GlRenderer::Render(engine::Runtime& runtime) {
  engine::Scene* scene = runtime.ActiveScene();
  engine::QualitySettings& quality = runtime.Service<engine::QualitySettings>();
  // Costly changes (target sizes, samples) wait for a resize unless asked to apply at once.
  const bool resized = targets_.OutputWidth() != outputWidth_ || targets_.OutputHeight() != outputHeight_;
  if (quality.TakeExpensiveChange() || resized || appliedSamples_ < 0) {
    appliedScale_ = quality.RenderScale();
    appliedSamples_ = quality.MsaaSamples();
  }
  const int sceneWidth = static_cast<int>(std::lround(outputWidth_ * appliedScale_));
  const int sceneHeight = static_cast<int>(std::lround(outputHeight_ * appliedScale_));
  targets_.Ensure(sceneWidth, sceneHeight, appliedSamples_, outputWidth_, outputHeight_);

  targets_.BindSceneForDrawing();
  engine::Camera* camera = scene ? engine::Camera::Active(*scene) : nullptr;
  SceneView view;
  if (camera) {
    view = SceneRenderer::ViewFrom(*camera, targets_.SceneWidth(), targets_.SceneHeight());
    scene_.Draw(*scene, *camera, view, quality);
  } else {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  const bool outlinesWanted = camera && scene->FindComponent<engine::Outline>();
  targets_.Resolve(outlinesWanted);
  engine::Vec4 box(0);
  bool outline = false;
  float widthAt720 = 0;
  if (outlinesWanted) {
    targets_.BindMask();
    outline = scene_.DrawOutlineMask(*scene, view, box, widthAt720);
  }
  DrawPost(outline, box, std::max(1.0f, widthAt720 * static_cast<float>(targets_.SceneHeight()) / 720.0f));

  if (scene) {
    const engine::Input& input = runtime.Service<engine::Input>();
    const engine::Vec2 screen(static_cast<float>(std::max(1, input.ScreenWidth())),
                              static_cast<float>(std::max(1, input.ScreenHeight())));
    ui_.Draw(*scene, screen);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);

  if (++frames_ % kCollectEveryFrames == 0) {
    meshes_.Collect();
    textures_.Collect();
  }
  stats_.scene = scene_.Stats();
  stats_.sceneWidth = targets_.SceneWidth();
  stats_.sceneHeight = targets_.SceneHeight();
  stats_.samples = targets_.Samples();
}

void GlRenderer::DrawPost(bool outline, const engine::Vec4& outlineBox, float outlineWidth) {
  targets_.BindOutput();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  GlProgram& program = outline ? postOutline_ : post_;
  program.Use();
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, grain_);
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, targets_.MaskColor());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, targets_.SceneColor());
  program.Set("uScene", 0);
  program.Set("uGrain", 1);
  const engine::Vec2 output(static_cast<float>(targets_.OutputWidth()), static_cast<float>(targets_.OutputHeight()));
  program.Set("uGrainScale", output / static_cast<float>(kGrainSize));
  // A new whole-texel offset every frame; the same sequence on every run.
  const auto step = static_cast<std::uint32_t>(frames_) * 2654435761u;
  program.Set("uGrainOffset",
              engine::Vec2(static_cast<float>(step % kGrainSize), static_cast<float>((step >> 12) % kGrainSize)) /
                  static_cast<float>(kGrainSize));
  program.Set("uGrainAmount", kGrain);
  program.Set("uVignetteAspect", engine::Vec2(output.x / output.y, 1.0f));
  if (outline) {
    program.Set("uMask", 2);
    const engine::Vec2 texel(1.0f / static_cast<float>(targets_.SceneWidth()),
                             1.0f / static_cast<float>(targets_.SceneHeight()));
    const engine::Vec2 reach = texel * (outlineWidth + 1.0f);
    program.Set("uOutlineBox", engine::Vec4(outlineBox.x - reach.x, outlineBox.y - reach.y, outlineBox.z + reach.x,
                                            outlineBox.w + reach.y));
    program.Set("uMaskTexel", texel);
    program.Set("uOutlineWidth", outlineWidth);
  }
  glBindVertexArray(emptyArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

std::vector<std::uint8_t> GlRenderer::ReadFrame(int& width, int& height) const {
  width = targets_.OutputWidth();
  height = targets_.OutputHeight();
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
  if (width <= 0 || height <= 0) return pixels;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL's rows run from the bottom; pictures are stored from the top.
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height / 2; ++y) {
    std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(y * stride),
                     pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * stride),
                     pixels.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * stride));
  }
  return pixels;
}

}  // namespace platform
