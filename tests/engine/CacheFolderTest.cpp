/*
 * Checks how the cache folder is made, cleaned and filled, and above all what must survive it.
 * Each test lays out files, links or folders in a temporary folder, calls one or two CacheFolder
 * functions and compares the names left. Links are paired with a target whose contents are read
 * afterwards, to show that clearing a link does not reach through it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "engine/core/Text.h"
#include "engine/files/CacheFolder.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;
using engine::CacheFolder;

// A set, because directory iteration has no fixed order; links and special files are listed by
// name like the rest.
std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// The stream is a temporary that closes at the end of the statement, so the bytes are in the file
// when this returns.
void Touch(const fs::path& file) { std::ofstream(file) << "bytes"; }

TEST(CacheFolder, WhatStandsInTheFoldersPlaceIsReplacedButALinkToAFolderIsKept) {
  const struct {
    const char* what;
    std::function<void(const fs::path&, const fs::path&)> make;  // (the cache's place, a spare folder)
    bool stillALink;
  } cases[] = {
      {"a file", [](const fs::path& at, const fs::path&) { Touch(at); }, false},
      {"a dangling link", [](const fs::path& at, const fs::path& spare) { fs::create_symlink(spare / "gone", at); },
       false},
      {"a link to a file",
       [](const fs::path& at, const fs::path& spare) {
         Touch(spare / "file");
         fs::create_symlink(spare / "file", at);
       },
       false},
      {"a link to a folder", [](const fs::path& at, const fs::path& spare) { fs::create_symlink(spare, at); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The spare folder lies outside the cache's parent, so link targets are apart from what Make
    // works on.
    testsupport::TempDir folder, spare;
    const fs::path cache = folder.Path() / "yoake";
    c.make(cache, spare.Path());
    std::string error;
    ASSERT_TRUE(CacheFolder::Make(cache, error)) << error;
    EXPECT_TRUE(fs::is_directory(cache));
    // is_directory follows links while is_symlink looks at the entry itself, so the pair tells a
    // real folder from a kept link to one.
    EXPECT_EQ(fs::is_symlink(cache), c.stillALink);
    // Only the link to a file creates this target; in the other cases it does not exist and the
    // check passes.
    EXPECT_TRUE(!fs::exists(spare.Path() / "file") || engine::ReadFile((spare.Path() / "file").string()) == "bytes")
        << "a link's target is never touched";
  }
}

TEST(CacheFolder, TemporariesOfEveryWriterAndFilesOfOtherKeysGoAndNothingElse) {
  testsupport::TempDir folder;
  const fs::path cache = folder.Path();
  // Covers two shapes of temporary name, ".tmp-" with a suffix and ".tmp" followed directly by
  // digits, beside finished cache files and an unrelated one.
  for (const char* name : {"navmesh-00aa.bin", "navmesh-11bb.bin", "textures-abc.bin", "textures-old.bin",
                           "textures-abc.bin.tmp-k1ll3d00", "navmesh-00aa.bin.tmp3141592653", "notes.txt"}) {
    Touch(cache / name);
  }
  // Opening a fifo to read waits for a writer, so a cleanup that opened this entry could hang.
  ASSERT_EQ(::mkfifo((cache / "textures-abc.bin.tmp-fifo0000").c_str(), 0644), 0);
  fs::create_symlink(cache / "notes.txt", cache / "navmesh-00aa.bin.tmp-link0000");

  // textures-old.bin stays in this pass because it is a finished file; only its key is out of
  // date.
  CacheFolder::RemoveTemporaries(cache);
  EXPECT_EQ(Names(cache), (std::set<std::string>{"navmesh-00aa.bin", "navmesh-11bb.bin", "textures-abc.bin",
                                                 "textures-old.bin", "notes.txt"}));
  // The prefix confines this to one kind of cache: among the textures all but the named file go,
  // while both navmesh files and the notes stay.
  CacheFolder::RemoveOtherEntries(cache, "textures-", cache / "textures-abc.bin");
  EXPECT_EQ(Names(cache),
            (std::set<std::string>{"navmesh-00aa.bin", "navmesh-11bb.bin", "textures-abc.bin", "notes.txt"}));
  EXPECT_EQ(engine::ReadFile((cache / "notes.txt").string()), "bytes");
}

TEST(CacheFolder, AFolderInACacheFilesPlaceIsReplacedByTheFile) {
  testsupport::TempDir folder;
  const fs::path file = folder.Path() / "textures-abc.bin";
  // A folder with something in it is the harder case: a file cannot be renamed over it, nor can a
  // plain remove delete it.
  fs::create_directories(file / "inside");
  std::string error;
  ASSERT_TRUE(CacheFolder::Replace(file, "pictures", error)) << error;
  EXPECT_EQ(engine::ReadFile(file.string()), "pictures");
}

TEST(CacheFolder, TheCacheOlderVersionsKeptBesideTheSavesGoesUnlessSomethingElseIsInIt) {
  for (const bool otherFiles : {false, true}) {
    SCOPED_TRACE(otherFiles ? "with a file of the player's" : "only cache files");
    testsupport::TempDir folder;
    // Cache files and their temporaries go in both rounds. The folder itself goes only if that
    // leaves it empty, so mine.txt keeps it in the second.
    const fs::path old = folder.Path() / "cache";
    fs::create_directories(old);
    for (const char* name : {"navmesh-00aa.bin", "textures-abc.bin", "textures-abc.bin.tmp-k1ll3d00"})
      Touch(old / name);
    if (otherFiles) Touch(old / "mine.txt");
    CacheFolder::RemoveOld(old);
    if (otherFiles) {
      EXPECT_EQ(Names(old), std::set<std::string>{"mine.txt"});
    } else {
      EXPECT_FALSE(fs::exists(old));
    }
  }
}

}  // namespace
