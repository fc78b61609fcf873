#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/runtime/Runtime.h"

namespace platform {
class SdlWindow;
class GlRenderer;
}  // namespace platform

namespace testsupport {
class FreshProgress;
class TempDir;
}  // namespace testsupport

namespace platformtest {

// One finished frame, rows from the top.
struct Frame {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  // 0..255 brightness of a pixel; y counts from the top.
  float Luma(int x, int y) const;
  // Mean brightness over a rectangle [x0, x1) x [y0, y1), y from the top.
  float MeanLuma(int x0, int y0, int x1, int y1) const;
  // Share of pixels in the rectangle brighter than a threshold.
  float BrightShare(int x0, int y0, int x1, int y1, float threshold) const;
  // The same for a rectangle in screen pixels with the origin at the bottom left, as the UI lays out.
  float BrightShareInScreenRect(engine::Vec2 min, engine::Vec2 max, float threshold) const;
  const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

// Window tests: a 1280x720 window on a private Xvfb with software GL, shared by a suite. Each test
// gets a runtime with the renderer installed; without Xvfb the tests skip.
class RenderTest : public ::testing::Test {
 protected:
  RenderTest();
  ~RenderTest() override;
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // A runtime whose only scene ("Fixture") is made by builder, loaded and drawn by a fresh renderer.
  engine::Runtime& Start(const std::function<void(engine::Scene&)>& builder);
  // Loads one of the game's own scenes, with fresh progress and a save folder of its own; prepare runs
  // on that progress before the scene is built.
  engine::Runtime& StartGameScene(const std::string& name, const std::function<void()>& prepare = {});
  // Lays the UI out for this screen and draws at it: the shared window is resized (inside the private
  // display's 1280x720) until the test ends.
  void SetScreenSize(int width, int height);
  // Runs frames of 1/60 s and reads the last one; saved as PNG when YOAKE_RENDER_SHOTS names a folder.
  Frame Capture(int frames = 2);
  platform::GlRenderer& Renderer() const { return *renderer_; }

 private:
  void InstallRenderer();

  static std::unique_ptr<platform::SdlWindow> window_;
  static std::string skipReason_;
  std::unique_ptr<testsupport::FreshProgress> progress_;
  std::unique_ptr<testsupport::TempDir> saveFolder_;
  std::unique_ptr<engine::Runtime> runtime_;
  platform::GlRenderer* renderer_ = nullptr;
  class ScreenSource;
  std::unique_ptr<ScreenSource> screen_;
};

}  // namespace platformtest
