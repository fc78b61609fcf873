/*
 * Checks that AtomicFile replaces a file as a whole, whatever fails or stands in the way. A write
 * goes through a temporary file that is renamed over the old one, and the tests break it at each
 * step, plant links in its path and compare permissions. Each test works in a temporary folder of
 * its own, so its entries can be counted and leftovers show.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Text.h"
#include "engine/prefs/AtomicFile.h"
#include "tests/support/FaultyFileSystemCalls.h"
#include "tests/support/TestEnvironment.h"

namespace {

using engine::AtomicFile;
using Step = testsupport::FaultyFileSystemCalls::Step;
namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
 protected:
  fs::path File() const { return folder.Path() / "prefs.json"; }
  std::string Read(const fs::path& path) const { return engine::ReadFile(path.string()); }
  // Counts links and folders too, so a temporary of whatever kind left beside prefs.json would
  // raise the result above 1.
  int EntriesInFolder() const {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.Path())) ++count;
    return count;
  }

  testsupport::TempDir folder;
};

TEST_F(AtomicFileTest, AFaultAtAnyStepLeavesTheOldOrTheNewFileWholeAndIsReported) {
  const struct {
    Step step;
    const char* reason;
    bool newInPlace;  // the rename already happened
  } cases[] = {
      {Step::Create, "cannot create a temporary file", false},
      {Step::Write, "cannot write", false},
      {Step::FileSync, "cannot flush", false},
      {Step::Close, "cannot write", false},
      {Step::Rename, "cannot replace", false},
      {Step::FolderOpen, "cannot open the folder", true},
      {Step::FolderSync, "cannot flush the folder", true},
  };
  // Each round first writes the old record without faults, since the last two cases leave the new
  // one in place. Those two also show that a false result does not mean the old contents were
  // kept: the rename stands even if flushing the folder fails.
  for (const auto& fault : cases) {
    SCOPED_TRACE(fault.reason);
    ASSERT_TRUE(AtomicFile::Write(File(), "old record"));
    testsupport::FaultyFileSystemCalls calls(fault.step, ENOSPC);
    std::string error;
    EXPECT_FALSE(AtomicFile::Write(File(), "new record", &error, calls));
    // The message must carry both the step that failed and the system's reason, here the text for
    // ENOSPC.
    EXPECT_NE(error.find(fault.reason), std::string::npos) << error;
    EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
    EXPECT_EQ(Read(File()), fault.newInPlace ? "new record" : "old record");
    EXPECT_EQ(EntriesInFolder(), 1) << "no temporary file is left behind";
  }
}

TEST_F(AtomicFileTest, APlantedLinkIsNeverWrittenThroughAndCrashLeftoversGoAtTheNextStart) {
  const fs::path victim = folder.Path() / "victim";
  { std::ofstream(victim) << "not yours"; }
  // The fixed name older versions used, and names shaped like today's.
  fs::create_symlink(victim, folder.Path() / "prefs.json.tmp");
  fs::create_symlink(victim, folder.Path() / "prefs.json.tmp-aaaaaaaa");
  { std::ofstream(folder.Path() / "prefs.json.tmp-bbbbbbbb") << "half a rec"; }
  fs::create_directory(folder.Path() / "prefs.json.tmp-folder");

  // Had the write followed either planted link, the victim would now read "record".
  ASSERT_TRUE(AtomicFile::Write(File(), "record"));
  EXPECT_EQ(Read(File()), "record");
  EXPECT_EQ(Read(victim), "not yours");

  AtomicFile::RemoveStaleTemporaries(File());
  // symlink_status looks at the link itself. A plain exists would follow it to the victim, which
  // is still there, and so could not tell whether the link went.
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder.Path() / "prefs.json.tmp")));
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder.Path() / "prefs.json.tmp-aaaaaaaa")));
  EXPECT_FALSE(fs::exists(folder.Path() / "prefs.json.tmp-bbbbbbbb"));
  EXPECT_TRUE(fs::is_directory(folder.Path() / "prefs.json.tmp-folder")) << "not a file this game leaves";
  EXPECT_EQ(Read(victim), "not yours");
  EXPECT_EQ(Read(File()), "record");
}

TEST_F(AtomicFileTest, TheNewFileKeepsTheOldFilesPermissions) {
  ASSERT_TRUE(AtomicFile::Write(File(), "first"));
  // 0600 differs from what a usual umask gives a new file (022 gives 0644), so the second write
  // has to carry the mode over.
  ASSERT_EQ(::chmod(File().c_str(), 0600), 0);
  ASSERT_TRUE(AtomicFile::Write(File(), "second"));
  struct stat status {};
  ASSERT_EQ(::stat(File().c_str(), &status), 0);
  // The mask drops the file type bits that st_mode also holds.
  EXPECT_EQ(status.st_mode & 07777, 0600u);
}

TEST_F(AtomicFileTest, ANewFileHonoursTheUmaskAndALinkIsReplacedWithoutItsTargetsPermissions) {
  const fs::path target = folder.Path() / "target";
  { std::ofstream(target) << "elsewhere"; }
  // 0604 equals none of the expected modes below, so permissions taken from the link's target
  // would show.
  ASSERT_EQ(::chmod(target.c_str(), 0604), 0);
  // Expected is 0666 without the umask's bits, link or not: 0666 with 027 taken out is 0640.
  const struct {
    mode_t umask;
    bool link;  // prefs.json is a link to the target
    mode_t expected;
  } cases[] = {{022, false, 0644}, {077, false, 0600}, {027, true, 0640}, {002, true, 0664}};
  for (const auto& c : cases) {
    SCOPED_TRACE("umask " + std::to_string(c.umask) + (c.link ? " over a link" : ""));
    // Removes the entry itself; when it is a link from an earlier round, the target stays.
    fs::remove(File());
    if (c.link) fs::create_symlink(target, File());
    // The umask belongs to the whole process, so it is restored before the assertion, which would
    // leave the test early on failure.
    const mode_t previous = ::umask(c.umask);
    const bool written = AtomicFile::Write(File(), "record");
    ::umask(previous);
    ASSERT_TRUE(written);
    struct stat status {};
    // lstat does not follow links, so a link still standing here would fail the regular-file
    // check.
    ASSERT_EQ(::lstat(File().c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(status.st_mode & 07777, c.expected);
    EXPECT_EQ(Read(target), "elsewhere");
  }
}

}  // namespace
