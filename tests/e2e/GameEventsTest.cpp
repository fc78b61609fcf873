#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/e2e/GameRun.h"
#include "tests/support/TestEnvironment.h"

namespace {

using nlohmann::json;

std::vector<json> ReadLines(const std::filesystem::path& path) {
  std::vector<json> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
  return lines;
}

std::vector<std::string> Names(const std::vector<json>& events) {
  std::vector<std::string> names;
  for (const json& event : events) names.push_back(event["event"]);
  return names;
}

// The bot plays the third night from its save, dying to the strange guy before it clears it (this seed's draw):
// every line carries the shared fields, a kill tells its killer and ends its chase, and the retry is the next attempt.
TEST(GameEvents, ANightWithADeathAndARetryIsToldLineByLine) {
  testsupport::TempDir folder;
  const e2e::GameRun game(folder.Path());
  game.SaveProgress({.nightIndex = 2, .metStrangeGuy = true, .metTrapper = true});
  const auto file = game.File("events.jsonl");
  const e2e::RunResult run =
      game.Run({"--autoplay", "--seed", "2", "--seconds", "1200", "--events", file.string(), "--scene", "Game"});
  ASSERT_EQ(run.exitCode, 0);
  const std::vector<json> events = ReadLines(file);
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events.front()["event"], "nightStart");
  EXPECT_EQ(events.front()["attempt"], 1);
  EXPECT_EQ(events.back()["event"], "runEnd");
  double time = 0;
  for (const json& event : events) {
    for (const char* field : {"event", "time", "night", "isS3Game", "attempt", "player"}) {
      EXPECT_TRUE(event.contains(field)) << field << " in " << event.dump();
    }
    EXPECT_GE(event["time"].get<double>(), time) << "in the order they happened: " << event.dump();
    time = event["time"];
  }
  // Each task done was the one shown last, and took some walking and some holding.
  std::string shown;
  int done = 0;
  for (const json& event : events) {
    if (event["event"] == "taskShown") shown = event["kind"];
    if (event["event"] != "taskDone") continue;
    ++done;
    EXPECT_EQ(event["kind"], shown);
    EXPECT_GT(event["holdSeconds"].get<double>(), 0.5);
    EXPECT_GE(event["walkSeconds"].get<double>(), 0);
  }
  EXPECT_GE(done, 1);

  // The death as the game tells it, without the bot's own search steps, which go on as it falls.
  std::vector<json> told;
  for (const json& event : events) {
    if (event["event"] != "taskSeen" && event["event"] != "searchPlaceReached") told.push_back(event);
  }
  const std::vector<std::string> names = Names(told);
  const auto kill = std::find(names.begin(), names.end(), "kill");
  ASSERT_NE(kill, names.end()) << "this seed's night has a death";
  const json& death = told[kill - names.begin()];
  EXPECT_EQ(death["killer"], "strangeGuy");
  EXPECT_EQ(death["killerPosition"].size(), 3u);
  EXPECT_GT(death["secondsSinceSeen"].get<double>(), 0);
  const std::vector<std::string> after(kill, std::min(kill + 6, names.end()));
  EXPECT_EQ(after, (std::vector<std::string>{"kill", "chaseEnd", "gameOver", "nightEnd", "retry", "nightStart"}));
  const json& fatal = told[kill - names.begin() + 1];
  EXPECT_EQ(fatal["result"], "fatal");
  EXPECT_EQ(fatal["seconds"], death["secondsSinceSeen"]);
  EXPECT_EQ(told[kill - names.begin() + 3]["result"], "gameOver");
  EXPECT_EQ(told[kill - names.begin() + 5]["attempt"], death["attempt"].get<int>() + 1);
}

}  // namespace
