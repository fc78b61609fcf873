/*
 * Opens a small window on the virtual display, checks that text input is off, then reads the icon
 * back with the xprop tool, so the check sees what the X server holds.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/SdlWindow.h"
#include "platform/VirtualDisplay.h"

namespace {

TEST(SdlWindow, TheWindowShowsTheIconItIsGivenAndLeavesTextInputOff) {
  std::string why;
  if (!platform::VirtualDisplay::Instance().Ensure(why)) {
    // A display server that is installed but will not start fails the test; an absent one only
    // skips it.
    if (platform::VirtualDisplay::Installed()) FAIL() << why;
    GTEST_SKIP() << why;
  }
  platform::WindowOptions options;
  options.title = "Yoake icon test";
  options.width = 320;
  options.height = 180;
  options.iconSize = 16;
  options.icon.assign(16 * 16 * 4, 0xff);
  auto window = platform::SdlWindow::Open(options, why);
  ASSERT_TRUE(window) << why;
  for (int i = 0; i < 10; ++i) SDL_PumpEvents();
  EXPECT_FALSE(SDL_IsTextInputActive()) << "an input method would take the movement keys";

  // What a window manager reads for the task bar.
  if (std::system("command -v xprop >/dev/null") != 0) GTEST_SKIP() << "no xprop to read the icon with";
  // The window is looked up by its title, so this name has to match options.title; 2>&1 brings
  // xprop's own errors into the failure message.
  FILE* pipe = ::popen("xprop -name 'Yoake icon test' _NET_WM_ICON 2>&1", "r");
  ASSERT_NE(pipe, nullptr);
  std::string property;
  char buffer[256];
  while (property.size() < 200 && std::fgets(buffer, sizeof buffer, pipe)) property += buffer;
  ::pclose(pipe);
  EXPECT_NE(property.find("Icon (16 x 16)"), std::string::npos) << property;
}

}  // namespace
