#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/e2e/GameRun.h"
#include "tests/support/TestEnvironment.h"

namespace {

using e2e::GameRun;
using e2e::ReadJson;
using e2e::RunResult;

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

int Count(const RunResult& run, const std::string& line) {
  return static_cast<int>(std::count(run.log.begin(), run.log.end(), line));
}

// Game time enough for the whole story with the bot's deaths and retries; a stuck bot ends here, its decisions in
// the log.
const std::string kWholeStory = "9000";

// A new game from the title through the five nights, their story and their threats, to the ending and back to the
// title. The nights' tasks and the threats' rounds are drawn: a few seeds.
class WholeStory : public ::testing::TestWithParam<int> {};

TEST_P(WholeStory, TheBotPlaysANewGameThroughEveryNightAndItsThreatsToTheEndingAndBackToTheTitle) {
  testsupport::TempDir folder;
  const GameRun game(folder.Path());
  const RunResult run = game.Run({"--autoplay", "--seed", std::to_string(GetParam()), "--seconds", kWholeStory,
                                  "--dump-state", game.File("state.json").string()});
  ASSERT_EQ(run.exitCode, 0) << Joined(run.log);
  EXPECT_TRUE(run.InOrder({
      "bot: tap はじめから",
      "bot: the briefing of 1日目",
      // The window episode, the strange guy met by the window.
      "敵を設置したよ",
      "bot: the briefing of 2日目",
      // The second night's trap, walked out of.
      "bot: the light dies: trapped",
      "bot: the briefing of 3日目",
      "bot: the briefing of 4日目",
      "bot: the briefing of 5日目",
      "bot: in Ending",
      "bot: in Title",
  })) << Joined(run.BotLines());
  EXPECT_TRUE(
      run.Has("bot: back at the title after the ending; the menu offers つづきから, はじめから, クレジット, "
              "ギャラリー, チャレンジ; done"))
      << Joined(run.BotLines());
  const auto record = game.SavedRecord();
  EXPECT_EQ(record["cleared"], true);
  EXPECT_EQ(record["nightIndex"], 4);
  for (const char* checkpoint : {"metStrangeGuy", "metTrapper", "metHanged"}) EXPECT_EQ(record[checkpoint], true);
  EXPECT_TRUE(std::any_of(run.log.begin(), run.log.end(), [](const std::string& line) {
    return line.rfind("bot: in the trap field (run 1); feeling the way to its goal", 0) == 0;
  })) << Joined(run.BotLines());
  EXPECT_EQ(ReadJson(game.File("state.json"))["scene"], "Title");
  std::printf("seed %d: %d game overs\n", GetParam(), Count(run, "bot: tap もう一度"));
}

INSTANTIATE_TEST_SUITE_P(Seeds, WholeStory, ::testing::Values(3, 6));

// A night saved at its checkpoint, as a game over after it leaves it: the night starts at its event with the
// counter at two, and the bot plays it on to the next night's briefing.
struct Checkpoint {
  const char* name;
  GameRun::Progress progress;
  int event;        // LevelManager::Event the night starts at
  int tasksPlaced;  // by that event alone
  const char* nextBriefing;
};

class CheckpointResumed : public ::testing::TestWithParam<Checkpoint> {};

TEST_P(CheckpointResumed, TheNightStartsAtItsEventWithTwoOfFiveAndIsPlayedOn) {
  const Checkpoint& c = GetParam();
  testsupport::TempDir folder;
  const GameRun game(folder.Path());
  game.SaveProgress(c.progress);
  // The night's first frames, as a retry after a game over loads it.
  const RunResult start =
      game.Run({"--scene", "Game", "--seed", "11", "--frames", "5", "--dump-state", game.File("start.json").string()});
  ASSERT_EQ(start.exitCode, 0) << Joined(start.log);
  const auto state = ReadJson(game.File("start.json"));
  ASSERT_EQ(state["scene"], "Game") << Joined(start.BotLines());
  EXPECT_EQ(state["night"]["taskNumber"], 2);
  EXPECT_EQ(state["night"]["eventPhase"], c.event);
  EXPECT_EQ(state["night"]["tasksPlaced"], c.tasksPlaced);

  const RunResult night = game.Run({"--autoplay", "--seed", "11", "--seconds", "2400"});
  ASSERT_EQ(night.exitCode, 0) << Joined(night.log);
  EXPECT_TRUE(night.InOrder({"bot: tap つづきから", "bot: in Game", "bot: task done (5/5)",
                             "bot: tap タップしてつづける", std::string("bot: the briefing of ") + c.nextBriefing}))
      << Joined(night.BotLines());
  EXPECT_FALSE(night.Has("bot: tap はじめから"));
  // The bot plays on past the next briefing until the run's time is up.
  EXPECT_GE(game.SavedRecord()["nightIndex"].get<int>(), c.progress.nightIndex + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Checkpoints, CheckpointResumed,
    ::testing::Values(Checkpoint{"metStrangeGuy", {.nightIndex = 0, .metStrangeGuy = true}, 4, 0, "2日目"},
                      Checkpoint{
                          "metTrapper", {.nightIndex = 1, .metStrangeGuy = true, .metTrapper = true}, 8, 1, "3日目"},
                      Checkpoint{"metHanged",
                                 {.nightIndex = 2, .metStrangeGuy = true, .metTrapper = true, .metHanged = true},
                                 10,
                                 0,
                                 "4日目"}),
    [](const ::testing::TestParamInfo<Checkpoint>& info) { return std::string(info.param.name); });

// The story finished, the title offers the challenge: the bot plays it until it is caught and goes back to the
// title. The best score is saved only when the new one is higher.
TEST(Challenge, TheBotPlaysUntilCaughtAndTheBestScoreIsSavedOnlyWhenHigher) {
  struct Case {
    int best;
  };
  for (const Case c : {Case{0}, Case{999}}) {
    testsupport::TempDir folder;
    const GameRun game(folder.Path());
    game.SaveProgress({.nightIndex = 4,
                       .metStrangeGuy = true,
                       .metTrapper = true,
                       .metHanged = true,
                       .cleared = true,
                       .S3_maxScore = c.best});
    const RunResult run =
        game.Run({"--autoplay", "--seed", "5", "--seconds", "1800", "--dump-state", game.File("state.json").string()});
    ASSERT_EQ(run.exitCode, 0) << Joined(run.log);
    EXPECT_TRUE(run.InOrder({"bot: tap チャレンジ", "bot: in Game", "bot: tap タイトルへ", "bot: in Title"}))
        << Joined(run.BotLines());
    EXPECT_FALSE(run.Has("bot: tap つづきから"));
    int score = -1;
    for (const std::string& line : run.log) {
      if (line.rfind("bot: caught in the challenge with ", 0) == 0) score = std::stoi(line.substr(34));
    }
    ASSERT_GE(score, 0) << Joined(run.BotLines());
    EXPECT_TRUE(
        run.Has("bot: back at the title after the challenge; the menu offers つづきから, はじめから, "
                "クレジット, ギャラリー, チャレンジ; done"))
        << Joined(run.BotLines());
    EXPECT_EQ(game.SavedRecord()["S3_maxScore"], std::max(c.best, score))
        << "best " << c.best << ", caught at " << score;
    EXPECT_EQ(game.SavedRecord()["nightIndex"], 4) << "the challenge leaves the story's progress alone";
  }
}

}  // namespace
