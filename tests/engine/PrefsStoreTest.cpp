#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/support/TestEnvironment.h"

namespace {

using engine::Log;
using engine::PreferenceStore;
namespace fs = std::filesystem;

class PrefsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetMuted(true);
    Log::ClearRecent();
  }
  void TearDown() override { Log::SetMuted(false); }

  fs::path File() const { return folder.Path() / "prefs.json"; }
  void WriteFile(const fs::path& path, const std::string& text) const {
    std::ofstream out(path, std::ios::binary);
    out << text;
  }
  std::string Read(const fs::path& path) const { return engine::ReadFile(path.string()); }

  testsupport::TempDir folder;
};

TEST_F(PrefsStoreTest, SavedTextsComeBackInAFreshStoreAndDeletedKeysStayGone) {
  {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(folder.Path() / "nested" / "save"));
    store.SetString("savedata", R"({"nightIndex":2,"graphicSetting":"Ultra"})");
    store.SetString("名前", "夜明け\n\"quoted\"");
    store.SetString("gone", "x");
    store.DeleteKey("gone");
    ASSERT_TRUE(store.Save());
  }
  PreferenceStore reopened;
  ASSERT_TRUE(reopened.Open(folder.Path() / "nested" / "save"));
  EXPECT_EQ(reopened.GetString("savedata"), R"({"nightIndex":2,"graphicSetting":"Ultra"})");
  EXPECT_EQ(reopened.GetString("名前"), "夜明け\n\"quoted\"");
  EXPECT_FALSE(reopened.HasKey("gone"));
  EXPECT_EQ(reopened.GetString("absent"), "");
  EXPECT_FALSE(reopened.HasKey("absent"));
  EXPECT_TRUE(Log::Recent().empty());
}

TEST_F(PrefsStoreTest, SaveReplacesTheFileWholeAndLeavesNoTemporaryFile) {
  PreferenceStore store;
  ASSERT_TRUE(store.Open(folder.Path()));
  store.SetString("a", "1");
  ASSERT_TRUE(store.Save());
  store.SetString("a", "2");
  ASSERT_TRUE(store.Save());
  EXPECT_FALSE(fs::exists(engine::AtomicFile::TemporaryPath(File())));
  const nlohmann::json onDisk = nlohmann::json::parse(Read(File()));
  EXPECT_EQ(onDisk, nlohmann::json({{"a", "2"}}));
}

TEST_F(PrefsStoreTest, AFailedWriteKeepsTheOldFileAndTheStoreWorksInMemoryWithOneLogLine) {
  PreferenceStore store;
  ASSERT_TRUE(store.Open(folder.Path()));
  store.SetString("a", "old");
  ASSERT_TRUE(store.Save());
  const std::string before = Read(File());
  // A folder where the temporary file should go makes the write fail even for root.
  fs::create_directory(engine::AtomicFile::TemporaryPath(File()));

  store.SetString("a", "new");
  EXPECT_FALSE(store.Save());
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(Read(File()), before);
  EXPECT_EQ(store.GetString("a"), "new");
  ASSERT_EQ(Log::Recent().size(), 1u);
  EXPECT_NE(Log::Recent()[0].find("Preferences: cannot create"), std::string::npos) << Log::Recent()[0];

  fs::remove(engine::AtomicFile::TemporaryPath(File()));
  EXPECT_TRUE(store.Save());
  EXPECT_NE(Read(File()).find("new"), std::string::npos);
}

TEST_F(PrefsStoreTest, AFolderThatCannotBeMadeLeavesAWorkingStoreInMemory) {
  WriteFile(folder.Path() / "plain-file", "not a folder");
  PreferenceStore store;
  EXPECT_FALSE(store.Open(folder.Path() / "plain-file" / "save"));
  EXPECT_FALSE(store.Persistent());
  store.SetString("k", "v");
  EXPECT_EQ(store.GetString("k"), "v");
  EXPECT_FALSE(store.Save());
  ASSERT_EQ(Log::Recent().size(), 1u);
  EXPECT_NE(Log::Recent()[0].find("keeping preferences in memory only"), std::string::npos) << Log::Recent()[0];
}

TEST_F(PrefsStoreTest, ADamagedFileIsMovedAsideUntouchedAndTheStoreStartsEmpty) {
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"not JSON", "{\"savedata\": \"cut off"},
      {"empty file", ""},
      {"an array", R"(["savedata"])"},
      {"a number inside", R"({"savedata": "x", "count": 3})"},
      {"broken UTF-8", "{\"savedata\": \"\xff\xfe\"}"},
  };
  for (const auto& damaged : cases) {
    SCOPED_TRACE(damaged.what);
    testsupport::TempDir here;
    const fs::path file = here.Path() / "prefs.json";
    WriteFile(file, damaged.text);
    Log::ClearRecent();

    PreferenceStore store;
    EXPECT_TRUE(store.Open(here.Path()));
    EXPECT_FALSE(store.HasKey("savedata"));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(Read(here.Path() / "prefs.json.damaged-1"), damaged.text);
    ASSERT_EQ(Log::Recent().size(), 1u);
    EXPECT_NE(Log::Recent()[0].find("moved it to prefs.json.damaged-1"), std::string::npos) << Log::Recent()[0];

    store.SetString("savedata", "{}");
    ASSERT_TRUE(store.Save());
    PreferenceStore reopened;
    reopened.Open(here.Path());
    EXPECT_EQ(reopened.GetString("savedata"), "{}");
  }
}

TEST_F(PrefsStoreTest, ASecondDamagedFileDoesNotReplaceTheFirstBackup) {
  WriteFile(File(), "first damage");
  PreferenceStore().Open(folder.Path());
  WriteFile(File(), "second damage");
  PreferenceStore().Open(folder.Path());
  EXPECT_EQ(Read(folder.Path() / "prefs.json.damaged-1"), "first damage");
  EXPECT_EQ(Read(folder.Path() / "prefs.json.damaged-2"), "second damage");
}

}  // namespace
