/*
 * Lets the game's bot play headless from the title and checks the story by the order of its log
 * lines, the saved record and the state dumped at the end. A test either starts from an empty save
 * folder or first writes a record with SaveProgress, then makes a run with a fixed seed. The last
 * test records such a run and replays it in a second folder to compare the two.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/GameRun.h"
#include "tests/support/TestEnvironment.h"

namespace {

using e2e::GameRun;
using e2e::ReadJson;
using e2e::RunResult;

// The newline after each line keeps line boundaries visible when two logs are compared: {"ab"} and
// {"a", "b"} give different texts.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// More game time than the bot needs for the runs below, its deaths and retries with them; a stuck bot ends here,
// its decisions in the log.
const std::string kLongEnough = "4000";

TEST(StoryRun, AFirstStartMakesTheRecordAndTheBotGoesThroughTheFirstBriefingIntoTheGame) {
  testsupport::TempDir folder;
  const GameRun game(folder.Path());
  // No progress is saved first, so the title has nothing to continue. The 25 seconds end the run
  // while the first night is still being played.
  const RunResult run =
      game.Run({"--autoplay", "--seed", "7", "--seconds", "25", "--dump-state", game.File("state.json").string()});
  ASSERT_EQ(run.exitCode, 0) << Joined(run.log);
  const auto record = game.SavedRecord();
  ASSERT_TRUE(record.is_object()) << "the title saved a record";
  EXPECT_EQ(record["nightIndex"], 0);
  EXPECT_EQ(record["metStrangeGuy"], false);
  // Each entry uses up a log line of its own, so the repeated entry asks for three separate taps
  // through the briefing's pages.
  EXPECT_TRUE(run.InOrder({"bot: in Title", "bot: tap はじめから", "bot: in NightStart", "bot: the briefing of 1日目",
                           "bot: tap つぎへ　＞", "bot: tap つぎへ　＞", "bot: tap つぎへ　＞", "bot: tap はじめる",
                           "bot: in Game"}))
      << Joined(run.log);
  EXPECT_FALSE(run.Has("bot: tap つづきから"));
  const auto state = ReadJson(game.File("state.json"));
  EXPECT_EQ(state["scene"], "Game");
  EXPECT_GE(state["night"]["tasksPlaced"].get<int>(), 1);
}

TEST(StoryRun, TheBotRefusesPcControlsWhereItsTouchControlsAreMissing) {
  testsupport::TempDir folder;
  const GameRun game(folder.Path());
  // Should the combination ever be accepted, the one-second limit still ends the run soon.
  const RunResult run = game.Run({"--autoplay", "--controls", "pc", "--seconds", "1"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(run.Has("yoake: --autoplay plays with the touch controls; leave out --controls pc")) << Joined(run.log);
}

// From a save at the fourth night (the first checkpoint passed, so the title offers to continue) to the end of
// the story and back to the title, where the bot stops the run. The nights' tasks are drawn: several seeds.
class StoryEnd : public ::testing::TestWithParam<int> {};

TEST_P(StoryEnd, TheBotPlaysTheLastTwoNightsThroughTheEndingBackToTheTitle) {
  testsupport::TempDir folder;
  const GameRun game(folder.Path());
  // nightIndex counts from 0 while the briefings count from 1, so 3 is the night announced as 4日目.
  game.SaveProgress(3, true);
  const RunResult run = game.Run({"--autoplay", "--seed", std::to_string(GetParam()), "--seconds", kLongEnough,
                                  "--dump-state", game.File("state.json").string()});
  ASSERT_EQ(run.exitCode, 0) << Joined(run.log);
  // The lines from the briefing to the closing tap appear once for each night. Since a match is
  // never used twice, the second set has to come after the first night's win.
  EXPECT_TRUE(run.InOrder({
      "bot: tap つづきから",
      "bot: the briefing of 4日目",
      "bot: tap はじめる",
      "bot: in Game",
      "bot: task done (5/5)",
      "bot: tap タップしてつづける",
      "bot: in NightStart",
      "bot: the briefing of 5日目",
      "bot: tap はじめる",
      "bot: in Game",
      "bot: task done (5/5)",
      "bot: tap タップしてつづける",
      "bot: in Ending",
      "bot: in Title",
  })) << Joined(run.log);
  EXPECT_FALSE(run.Has("bot: tap はじめから")) << "a new game would have thrown the progress away";
  EXPECT_TRUE(
      run.Has("bot: back at the title after the ending; the menu offers つづきから, はじめから, クレジット, "
              "ギャラリー, チャレンジ; done"))
      << Joined(run.BotLines());
  // The index starts at 3, becomes 4 when the fourth night is won and stays there after the fifth;
  // the end of the story shows in "cleared" instead.
  const auto record = game.SavedRecord();
  EXPECT_EQ(record["nightIndex"], 4) << "winning the last night does not raise it";
  EXPECT_EQ(record["cleared"], true);
  const auto state = ReadJson(game.File("state.json"));
  EXPECT_EQ(state["scene"], "Title");
  EXPECT_EQ(state["store"]["cleared"], true);
}

INSTANTIATE_TEST_SUITE_P(Seeds, StoryEnd, ::testing::Values(7, 23, 41));

TEST(StoryRun, AReplayOfARecordedRunRepeatsItExactly) {
  testsupport::TempDir played;
  testsupport::TempDir replayed;
  const GameRun first(played.Path());
  const GameRun second(replayed.Path());
  // Both folders start from the same record, because the replay begins from its own folder's save
  // and could not match the first run from a different one.
  first.SaveProgress(3, true);
  second.SaveProgress(3, true);
  const std::string recording = first.File("night.rec").string();
  const RunResult run = first.Run({"--autoplay", "--seed", "5", "--seconds", kLongEnough, "--record", recording,
                                   "--dump-state", first.File("state.json").string()});
  ASSERT_EQ(run.exitCode, 0) << Joined(run.log);
  // A recording that stops before the ending would make the comparison below prove much less.
  ASSERT_TRUE(run.Has("bot: in Ending")) << Joined(run.BotLines());
  // Neither a seed nor a time limit is passed here. The recording is read from the first folder,
  // while the save and the dump go to the second.
  const RunResult replay = second.Run({"--replay", recording, "--dump-state", second.File("state.json").string()});
  ASSERT_EQ(replay.exitCode, 0) << Joined(replay.log);
  EXPECT_TRUE(replay.BotLines().empty()) << "nobody plays a replay";
  // The bot's lines are left out of the first run's log, as the replay has none; the game's own
  // lines must agree in text, number and order.
  EXPECT_EQ(Joined(replay.GameLines()), Joined(run.GameLines()));
  EXPECT_EQ(second.SavedFileText(), first.SavedFileText());
  const auto a = ReadJson(first.File("state.json"));
  const auto b = ReadJson(second.File("state.json"));
  // A part absent from both dumps compares as null with null and passes, while one absent from a
  // single dump fails. Other parts of the dump are not compared.
  for (const char* part : {"scene", "store", "night", "player"})
    EXPECT_EQ(a.value(part, nlohmann::json()), b.value(part, nlohmann::json())) << part;
}

}  // namespace
