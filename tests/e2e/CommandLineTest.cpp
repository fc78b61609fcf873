/*
 * Runs the game program from outside and judges it by its exit code, its log, its standard output
 * and the files it leaves. In these tests 2 means that the arguments were refused, 1 that an
 * accepted request could not be carried out, and 0 success. A GameRun ties its runs to one
 * temporary folder, so progress saved there, or a lock held by the test itself, is what the next
 * run meets. Several tests set up such an obstacle first, then check both the message and that
 * existing saves were left alone.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/Text.h"
#include "engine/prefs/FolderLock.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/e2e/GameRun.h"
#include "tests/support/TestEnvironment.h"

namespace {

// Matches a piece of text within a single line, so messages may carry a prefix or a path around
// it, but one split over two lines is not found. An empty log gives false.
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
  // The odd --seconds values are ones that strtod would accept: it reads nan, inf and hexadecimal,
  // skips leading spaces, and turns 1e309 into infinity. The long --frames number is about 1e20,
  // more than the 1.8e19 that 64 bits can hold.
  const std::vector<Case> cases{
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--frames", "ten"}, "--frames takes a whole number of frames"},
      {{"--seconds"}, "--seconds needs a value"},
      {{"--controls", "mouse"}, "--controls takes touch or pc"},
      {{"--quality", "best"}, "--quality takes low, medium, high or ultra"},
      {{"--scene", "Basement"}, "there is no scene 'Basement'"},
      {{"--replay", "nowhere.rec"}, "cannot read 'nowhere.rec'"},
      {{"--autoplay", "--replay", "x.rec"}, "--replay cannot be combined with --autoplay or --script"},
      {{"--seconds", "nan"}, "--seconds takes a number of seconds"},
      {{"--seconds", "inf"}, "--seconds takes a number of seconds"},
      {{"--seconds", "1e309"}, "--seconds takes a number of seconds"},
      {{"--seconds", "0x10"}, "--seconds takes a number of seconds"},
      {{"--seconds", " 5"}, "--seconds takes a number of seconds"},
      {{"--frames", "+5"}, "--frames takes a whole number of frames"},
      {{"--frames", "99999999999999999999"}, "--frames takes a whole number of frames"},
      {{"--save-dir", ""}, "--save-dir needs a name"},
      {{"--record", ""}, "--record needs a name"},
      {{"--events", ""}, "--events needs a name"},
      {{"--bot-skill", "best"}, "--bot-skill takes novice, player or expert"},
      {{"--screenshot", "last.png"}, "--screenshot needs a window; a --headless run draws no frame to save"},
      {{"--replay", folder.Str()}, "is a folder, not a file"},
      {{"--script", "/dev/zero"}, "/dev/zero is not a regular file"},
      // Outputs too, though they are written only later.
      {{"--record", (folder.Path() / "missing" / "x.rec").string()}, "missing does not exist"},
      {{"--dump-state", (folder.Path() / "missing" / "state.json").string()}, "missing does not exist"},
      {{"--dump-state", folder.Str()}, "is a folder, not a file"},
      {{"--events", (folder.Path() / "missing" / "events.jsonl").string()}, "missing does not exist"},
      {{"--export-save", "a.json", "--import-save", "b.json"}, "--export-save and --import-save cannot be combined"},
  };
  for (const auto& c : cases) {
    // A folder the run must not make: arguments are checked first.
    const std::string untouched = (folder.Path() / "untouched").string();
    // The common option goes first, so the case that passes --save-dir again with an empty name
    // shows that a valid earlier value does not excuse a bad later one.
    std::vector<std::string> args{"--save-dir", untouched};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const e2e::RunResult result = game.Run(args);
    EXPECT_EQ(result.exitCode, 2) << c.message;
    EXPECT_TRUE(AnyLineHas(result, c.message)) << c.message;
    EXPECT_FALSE(std::filesystem::exists(untouched)) << c.message;
  }
}

TEST(CommandLine, AReplayStartingInASceneThatDoesNotExistIsRefusedLikeABadScene) {
  testsupport::TempDir folder;
  e2e::GameRun game(folder.Path());
  const auto recording = game.File("basement.rec");
  // A header without any input after it is enough. The scene's name is known only once the file
  // has been opened and parsed, yet the result has to be the same code 2 as for a bad --scene.
  std::ofstream(recording) << R"({"yoake-input":1,"seed":3,"scene":"Basement","frameTime":0.0166})"
                           << "\n";
  const e2e::RunResult result = game.Run({"--replay", recording.string()});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_TRUE(AnyLineHas(result, "starts in the scene 'Basement', which does not exist")) << result.log.front();
}

TEST(CommandLine, ASecondGameOnTheSameSaveFolderSaysSoAndExitsWithOne) {
  testsupport::TempDir folder;
  e2e::GameRun game(folder.Path());
  // The test process plays the game that is already running, so this lock has to be held until the
  // run below is over.
  engine::FolderLock running;
  std::string error;
  ASSERT_EQ(running.Acquire(game.SaveFolder(), error), engine::FolderLock::Result::Locked) << error;
  // The frame limit matters if the refusal ever breaks: the run would then end by itself instead
  // of hanging the test.
  const e2e::RunResult result = game.Run({"--frames", "3"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(AnyLineHas(result, "the game is already running with the save folder " + game.SaveFolder().string()));
  EXPECT_FALSE(std::filesystem::exists(game.SaveFolder() / "prefs.json")) << "the second game wrote nothing";
}

TEST(CommandLine, AnOutputThatCannotBeWrittenWholeFailsTheRun) {
  testsupport::TempDir folder;
  e2e::GameRun game(folder.Path());
  // /dev/full opens like any file and refuses each write with "No space left on device". The path
  // therefore passes the check of the arguments, and the failure shows only when data is written
  // or flushed.
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--dump-state", "/dev/full"}, "no state dump: cannot write /dev/full: No space left on device"},
      {{"--record", "/dev/full"}, "the recording is incomplete: cannot write /dev/full: No space left on device"},
      {{"--events", "/dev/full"}, "the events are incomplete: cannot write /dev/full: No space left on device"},
      {{"--dump-state", game.File("fifo").string()},
       "no state dump: cannot write " + game.File("fifo").string() + ": nothing reads from it"},
  };
  // A FIFO nothing reads from: the run must not wait for a reader.
  ASSERT_EQ(::mkfifo(game.File("fifo").c_str(), 0644), 0);
  for (const auto& c : cases) {
    std::vector<std::string> args{"--frames", "30"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const e2e::RunResult result = game.Run(args);
    // One and not two: the arguments were acceptable and the run itself failed.
    EXPECT_EQ(result.exitCode, 1) << c.message;
    EXPECT_TRUE(AnyLineHas(result, c.message)) << c.message;
  }
}

TEST(CommandLine, ARunWhoseProgressNeverReachedTheDiskEndsWithOneAndSaysWhy) {
  testsupport::TempDir folder;
  e2e::GameRun game(folder.Path());
  // A folder whose own files' names still fit a path but a temporary file's longer name does not: the
  // lock is taken and prefs.json read, yet every save fails.
  std::filesystem::path saveDir = game.File("long");
  // A Linux path holds at most 4095 bytes before its terminating zero. After 4078 of them, 17
  // remain for a slash and a name of up to 16 characters: prefs.json with its 10 fits, but not
  // with more than 6 added.
  const std::size_t length = 4078;
  while (saveDir.string().size() + 201 < length) saveDir /= std::string(200, 'd');
  // Each pass of the loop adds a slash and 200 letters, and it stops when at most 201 bytes are
  // missing. The last name fills the gap less its slash: at 3900 bytes, 178 are missing, so it
  // gets 177 letters. No single name exceeds 200, within the usual limit of 255.
  saveDir /= std::string(length - saveDir.string().size() - 1, 'e');
  ASSERT_EQ(saveDir.string().size(), length);
  // Nothing here creates the long folder, so the run has to make it before it can take the lock.
  const e2e::RunResult result = game.Run({"--save-dir", saveDir.string(), "--frames", "30"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(AnyLineHas(result, "yoake: the progress could not be saved in " + saveDir.string()));
}

TEST(CommandLine, ASaveFolderThatCannotBeLockedIsRefusedBeforeAnythingIsWritten) {
  testsupport::TempDir folder;
  e2e::GameRun game(folder.Path());
  // A plain file where a parent folder is needed, so the save folder cannot even be created.
  std::ofstream(game.File("in-the-way")) << "a file";
  const auto linked = game.File("linked");
  std::filesystem::create_directories(linked);
  // The link carries the lock file's name and points at nothing. Opening it for creation while
  // following links would make the file "elsewhere", which the last check of the test rules out.
  std::filesystem::create_symlink(game.File("elsewhere"), linked / engine::FolderLock::kFileName);
  const struct {
    std::filesystem::path saveDir;
    const char* reason;
  } cases[] = {
      {game.File("in-the-way") / "save", "Not a directory"},
      {linked, "Too many levels of symbolic links"},
  };
  for (const auto& c : cases) {
    const e2e::RunResult result = game.Run({"--save-dir", c.saveDir.string(), "--frames", "30"});
    EXPECT_EQ(result.exitCode, 1) << c.reason;
    EXPECT_TRUE(AnyLineHas(result, "yoake: cannot lock the save folder " + c.saveDir.string())) << c.reason;
    EXPECT_TRUE(AnyLineHas(result, c.reason)) << c.reason;
    // For a path below a plain file, exists returns false and does not throw, so the check works
    // for both cases.
    EXPECT_FALSE(std::filesystem::exists(c.saveDir / "prefs.json")) << c.reason;
  }
  EXPECT_FALSE(std::filesystem::exists(game.File("elsewhere")));
}

TEST(CommandLine, TheCacheIsKeptInTheUsersCacheFolderWhereAStartClearsWhatIsStale) {
  testsupport::TempDir folder;
  e2e::GameRun game(folder.Path());
  // A cache inside the save folder, which the first run is expected to remove together with its
  // contents.
  const auto old = game.SaveFolder() / "cache";
  std::filesystem::create_directories(old);
  std::ofstream(old / "textures-0ld.bin") << "an older version's pictures";
  // The cache's own place taken by a file, then the leftovers of killed writers inside it.
  std::filesystem::create_directories(game.CacheFolder().parent_path());
  // The run has to replace this file with a folder; ending with 0 while running uncached would not
  // be enough, as the check of is_directory shows.
  std::ofstream(game.CacheFolder()) << "not a folder";
  const e2e::RunResult first = game.Run({"--frames", "2"});
  ASSERT_EQ(first.exitCode, 0);
  ASSERT_TRUE(std::filesystem::is_directory(game.CacheFolder()));
  EXPECT_FALSE(std::filesystem::exists(old)) << "nothing is cached beside the saves any more";
  for (const char* name : {"textures-0ld.bin.tmp-k1ll3d00", "navmesh-00aa.bin.tmp-k1ll3d00"}) {
    // Written between the runs, so only the second start can clear them. There is one of each
    // kind, because both kinds of cached file can be cut off halfway.
    std::ofstream(game.CacheFolder() / name) << "half";
  }
  // This run starts in the Game scene, after which a navmesh file is expected next to the
  // textures.
  const e2e::RunResult second = game.Run({"--scene", "Game", "--frames", "2"});
  ASSERT_EQ(second.exitCode, 0);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(game.CacheFolder())) {
    names.push_back(entry.path().filename().string());
  }
  // A directory is listed in no particular order; sorting puts navmesh, textures and yoake.lock at
  // fixed indexes.
  std::sort(names.begin(), names.end());
  // The exact count matters: a single leftover would make it four.
  ASSERT_EQ(names.size(), 3u) << testing::PrintToString(names);
  // rfind with position 0 can match only at the beginning, so a result of 0 means "starts with".
  EXPECT_EQ(names[0].rfind("navmesh-", 0), 0u);
  EXPECT_EQ(names[1].rfind("textures-", 0), 0u);
  EXPECT_EQ(names[2], "yoake.lock");
  // A leftover's name starts with the same prefix, so the prefix checks alone could be met by the
  // half-written files.
  EXPECT_EQ(names[0].find(".tmp"), std::string::npos);
  EXPECT_EQ(names[1].find(".tmp"), std::string::npos);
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
  // The leading line break requires each of these to begin a line of its own below the version.
  EXPECT_NE(version.out.find("\nCopyright "), std::string::npos) << version.out;
  EXPECT_NE(version.out.find("\nLicence: "), std::string::npos) << version.out;
  const e2e::RunResult run = game.Run({"--frames", "3", "--dump-state", game.File("state.json").string()});
  EXPECT_EQ(run.exitCode, 0);
  const auto state = e2e::ReadJson(game.File("state.json"));
  // Without --scene the run begins at the title, and three frames are not enough to leave it.
  EXPECT_EQ(state["scene"], "Title");
  // The type is checked first because empty() is also true for a JSON null.
  EXPECT_TRUE(state["unsetReferences"].is_array());
  EXPECT_TRUE(state["unsetReferences"].empty()) << state["unsetReferences"].dump();
}

TEST(CommandLine, HelpAndVersionThatCannotBeWrittenOutFailTheRun) {
  for (const char* option : {"--version", "--help"}) {
    // A shell is used here for its redirection of standard output to a device that refuses writes.
    // The single quotes keep a binary path with spaces in one piece.
    const std::string command = std::string("'") + YOAKE_BINARY + "' " + option + " >/dev/full 2>/dev/null";
    const int status = std::system(command.c_str());
    // The exit status is meaningful only if the process ended normally and not by a signal.
    ASSERT_TRUE(WIFEXITED(status)) << option;
    // So short a text can sit in the output buffer until the end, so the program has to check the
    // flush too, not just the printing, in order to return 1.
    EXPECT_EQ(WEXITSTATUS(status), 1) << option;
  }
}

TEST(CommandLine, ARunStartedAtAnySceneReadsTheSaveAndTheSettingsFirst) {
  testsupport::TempDir folder;
  e2e::GameRun game(folder.Path());
  game.SaveProgress(2, true);
  {
    // Opened after SaveProgress, so that saving the settings keeps the progress already in the
    // folder; the night read back below depends on it. The block ends the store's life before the
    // game opens the same folder.
    engine::PreferenceStore preferences;
    preferences.Open(game.SaveFolder());
    preferences.SetString("settings", R"({"quality":3})");
    preferences.Save();
  }
  // Starting at NightStart passes over the title, so this shows that loading the save and settings
  // does not depend on that scene.
  const e2e::RunResult first =
      game.Run({"--scene", "NightStart", "--frames", "3", "--dump-state", game.File("night.json").string()});
  ASSERT_EQ(first.exitCode, 0);
  const nlohmann::json night = e2e::ReadJson(game.File("night.json"));
  EXPECT_EQ(night["store"]["nightIndex"], 2);
  EXPECT_TRUE(night["store"]["metStrangeGuy"].get<bool>());
  EXPECT_EQ(night["settings"]["quality"], 3) << "the quality picked in an earlier run";
  // The briefing's page and whether its start was tapped, which tests that tap through it wait on.
  EXPECT_EQ(night["briefing"], nlohmann::json({{"page", 0}, {"starting", false}})) << night.dump();
}

TEST(CommandLine, ASaveExportedFromOneFolderAndImportedIntoAnotherBringsItsProgress) {
  testsupport::TempDir folder;
  e2e::GameRun phone(folder.Path());
  // Read back below, the first value is the nightIndex and the last the S3_maxScore.
  phone.SaveProgress({3, true, true, true, false, 6});
  const auto file = phone.File("yoake-save.json");
  const e2e::RunResult exported = phone.Run({"--export-save", file.string()});
  ASSERT_EQ(exported.exitCode, 0) << exported.log.front();
  // The message counts nights from one while the record counts from zero, so index 3 is shown as
  // night 4.
  EXPECT_NE(exported.out.find("(night 4)"), std::string::npos) << exported.out;
  // The export has to equal the saved file byte for byte, not merely hold the same values.
  EXPECT_EQ(engine::ReadFile(file.string()), phone.SavedFileText());

  testsupport::TempDir otherFolder;
  e2e::GameRun desktop(otherFolder.Path());
  // The target starts with different progress, so the values checked afterwards can only have come
  // from the import.
  desktop.SaveProgress(0, false);
  const e2e::RunResult imported = desktop.Run({"--import-save", file.string()});
  ASSERT_EQ(imported.exitCode, 0) << imported.log.front();
  EXPECT_EQ(desktop.SavedRecord()["nightIndex"], 3);
  EXPECT_TRUE(desktop.SavedRecord()["metHanged"].get<bool>());
  EXPECT_EQ(desktop.SavedRecord()["S3_maxScore"], 6);
}

TEST(CommandLine, AnImportOrExportThatCannotBeDoneSaysWhyExitsWithOneAndLeavesTheSaveAlone) {
  testsupport::TempDir folder;
  e2e::GameRun game(folder.Path());
  game.SaveProgress(2, true);
  // The raw text is the reference for each case, so even a harmless rewrite of the save in another
  // layout would be noticed.
  const std::string before = game.SavedFileText();
  // Cut inside the inner record, so both the outer JSON and the text it carries are left
  // unfinished.
  std::ofstream(game.File("cut.json")) << R"({"savedata":"{\"nightIndex\":4,\"contr)";
  testsupport::TempDir empty;
  // An export into a missing folder ends with 1, unlike --record, which is refused with 2 for the
  // same mistake. The last row sends the run to an empty save folder, while the one compared
  // afterwards is still the game's own.
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--import-save", game.File("cut.json").string()}, "was not imported: it is not JSON, not a save"},
      {{"--import-save", game.File("missing.json").string()}, "missing.json does not exist"},
      {{"--import-save", "/dev/zero"}, "is not a regular file"},
      {{"--export-save", game.File("missing/out.json").string()}, "cannot create"},
      {{"--export-save", game.File("out.json").string(), "--save-dir", empty.Str()}, "there is no saved progress in"},
  };
  for (const auto& c : cases) {
    const e2e::RunResult result = game.Run(c.args);
    EXPECT_EQ(result.exitCode, 1) << c.message;
    // The log may be empty, and front() on an empty vector is undefined, hence the test before it.
    EXPECT_TRUE(AnyLineHas(result, c.message)) << c.message << ": " << (result.log.empty() ? "" : result.log.front());
    EXPECT_EQ(game.SavedFileText(), before) << c.message;
  }

  // Locked only after the loop: taken earlier, it would stop those cases for this reason instead
  // of their own.
  engine::FolderLock running;
  std::string error;
  ASSERT_EQ(running.Acquire(game.SaveFolder(), error), engine::FolderLock::Result::Locked) << error;
  // Even an export, which leaves the save as it is, is refused while another process holds the
  // folder.
  const e2e::RunResult busy = game.Run({"--export-save", game.File("out.json").string()});
  EXPECT_EQ(busy.exitCode, 1);
  EXPECT_TRUE(AnyLineHas(busy, "the game is running with the save folder"));
}

}  // namespace
