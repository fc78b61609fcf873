/*
 * Starts the built game through the shell with no display to reach, then checks how it exits and
 * what it prints.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "tests/support/TestEnvironment.h"

namespace {

// Without any display the game says so in one line, points at the headless mode and exits with 3.
TEST(NoDisplayTest, ExitsWithCodeThreeAndAHintToUseHeadless) {
  testsupport::TempDir saves;
  // The order of the redirections matters: stderr joins the pipe first, then stdout alone is
  // dropped.
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR= XDG_CACHE_HOME='" +
                              saves.Str() + "/cache' '" + std::string(YOAKE_BINARY) + "' --frames 1 --save-dir '" +
                              saves.Str() + "' 2>&1 >/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string errors;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) errors += buffer;
  // pclose returns a wait status, so the exit code is read from it only after a normal exit is
  // confirmed.
  const int status = ::pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3) << errors;
  EXPECT_NE(errors.find("yoake: cannot open a display"), std::string::npos) << errors;
  EXPECT_NE(errors.find("--headless"), std::string::npos) << errors;
}

}  // namespace
