#include <gtest/gtest.h>

#include <algorithm>

#include "tests/e2e/GameRun.h"
#include "tests/support/TestEnvironment.h"

namespace {

bool AnyLineHas(const e2e::RunResult& result, const std::string& text) {
  return std::any_of(result.log.begin(), result.log.end(),
                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

TEST(CommandLine, BadArgumentsAreRefusedWithAMessageAndExitCodeTwo) {
  testsupport::TempDir folder;
  e2e::GameRun game(folder.Path());
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::vector<Case> cases{
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--frames", "ten"}, "--frames takes a whole number of frames"},
      {{"--seconds"}, "--seconds needs a value"},
      {{"--controls", "mouse"}, "--controls takes touch or pc"},
      {{"--scene", "Basement"}, "there is no scene 'Basement'"},
      {{"--replay", "nowhere.rec"}, "cannot read 'nowhere.rec'"},
      {{"--autoplay", "--replay", "x.rec"}, "--replay cannot be combined with --autoplay or --script"},
  };
  for (const auto& c : cases) {
    const e2e::RunResult result = game.Run(c.args);
    EXPECT_EQ(result.exitCode, 2) << c.args.front();
    EXPECT_TRUE(AnyLineHas(result, c.message)) << c.args.front();
  }
}

TEST(CommandLine, HelpVersionAndAShortHeadlessRunSucceed) {
  testsupport::TempDir folder;
  e2e::GameRun game(folder.Path());
  const e2e::RunResult help = game.Run({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("--autoplay"), std::string::npos);
  const e2e::RunResult version = game.Run({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out.rfind("yoake ", 0), 0u);
  const e2e::RunResult run = game.Run({"--frames", "3", "--dump-state", game.File("state.json").string()});
  EXPECT_EQ(run.exitCode, 0);
  const auto state = e2e::ReadJson(game.File("state.json"));
  EXPECT_EQ(state["scene"], "Title");
  EXPECT_TRUE(state["unsetReferences"].is_array());
  EXPECT_TRUE(state["unsetReferences"].empty()) << state["unsetReferences"].dump();
}

}  // namespace
