/*
 * Covers how large the window is, first as plain arithmetic that needs no display, then with a
 * real fullscreen window. The second test asks for 640x360, fills the frame with red, reads it
 * back to prove that the whole display is covered, and then leaves fullscreen.
 */
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/SdlWindow.h"
#include "platform/VirtualDisplay.h"

namespace {

TEST(WindowSize, TheLargestSixteenByNineInsideTheDisplaysUsableArea) {
  struct Case {
    int areaWidth, areaHeight, width, height;
  };
  // The tighter side decides and the other is rounded to the nearest pixel: 480 high gives 853.3,
  // so 853, and 1040 high gives 1848.9, so 1849. In the 800x1280 case the width decides, and 800 *
  // 9 / 16 is 450.
  const Case cases[] = {
      {1280, 720, 1280, 720}, {854, 480, 853, 480},     {1920, 1040, 1849, 1040},
      {1024, 768, 1024, 576}, {2560, 1080, 1920, 1080}, {800, 1280, 800, 450},
  };
  for (const Case& c : cases) {
    int width = 0, height = 0;
    platform::SdlWindow::FitSixteenByNine(c.areaWidth, c.areaHeight, width, height);
    EXPECT_EQ(width, c.width) << c.areaWidth << "x" << c.areaHeight;
    EXPECT_EQ(height, c.height) << c.areaWidth << "x" << c.areaHeight;
  }
}

// The private display has no window manager, as a bare X session or a kiosk has none.
TEST(WindowSize, FullscreenWithoutAWindowManagerDrawsOverTheWholeDisplay) {
  std::string why;
  if (!platform::VirtualDisplay::Instance().Ensure(why)) {
    if (platform::VirtualDisplay::Installed()) FAIL() << why;
    GTEST_SKIP() << why;
  }
  platform::WindowOptions options;
  options.title = "Yoake fullscreen test";
  options.width = 640;
  options.height = 360;
  options.fullscreen = true;
  auto window = platform::SdlWindow::Open(options, why);
  ASSERT_TRUE(window) << why;
  // SDL takes in the window system's pending messages when pumped, so this comes before the size
  // is read.
  for (int i = 0; i < 10; ++i) SDL_PumpEvents();
  int width = 0, height = 0;
  window->DrawableSize(width, height);
  EXPECT_EQ(width, 1280);
  EXPECT_EQ(height, 720);

  glViewport(0, 0, width, height);
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  long red = 0;
  for (std::size_t i = 0; i < pixels.size(); i += 4) red += pixels[i] == 255 && pixels[i + 1] == 0 ? 1 : 0;
  // 1280 * 720 is 921600 red pixels; a 640x360 corner would give only 230400.
  EXPECT_EQ(red, static_cast<long>(width) * height) << "the whole frame is drawn, not a 640x360 corner of it";

  window->SetFullscreen(false);
  for (int i = 0; i < 10; ++i) SDL_PumpEvents();
  window->DrawableSize(width, height);
  EXPECT_EQ(width, 640) << "leaving fullscreen returns to the window's size";
}

}  // namespace
