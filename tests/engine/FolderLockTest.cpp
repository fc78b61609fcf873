/*
 * Checks that a FolderLock excludes a second holder, is freed when its holder goes out of scope or
 * is killed, and refuses a symbolic link in place of its lock file. The kill test needs a second
 * process, and a pipe tells the parent when the child holds the lock.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/prefs/FolderLock.h"
#include "tests/support/TestEnvironment.h"

namespace {

using engine::FolderLock;

TEST(FolderLock, OneHolderAtATimeAndTheFolderIsFreeOnceItLetsGo) {
  testsupport::TempDir folder;
  // Not created here, so Acquire has to make the folder itself.
  const auto save = folder.Path() / "save";
  std::string error;
  {
    FolderLock first;
    ASSERT_EQ(first.Acquire(save, error), FolderLock::Result::Locked) << error;
    FolderLock second;
    // Both locks live in one process, so the exclusion must work between objects and not just
    // between processes.
    EXPECT_EQ(second.Acquire(save, error), FolderLock::Result::Busy);
    EXPECT_FALSE(second.Held());
  }
  FolderLock again;
  EXPECT_EQ(again.Acquire(save, error), FolderLock::Result::Locked) << error;
}

TEST(FolderLock, AKilledHoldersLockIsReleasedByTheKernel) {
  testsupport::TempDir folder;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FolderLock held;
    std::string error;
    const char state = held.Acquire(folder.Path(), error) == FolderLock::Result::Locked ? 'y' : 'n';
    [[maybe_unused]] const auto written = ::write(ready[1], &state, 1);
    ::pause();
    ::_exit(0);
  }
  char state = 0;
  // Blocks until the child has tried to lock, so the next attempt cannot come too early.
  ASSERT_EQ(::read(ready[0], &state, 1), 1);
  ASSERT_EQ(state, 'y');
  std::string error;
  FolderLock blocked;
  EXPECT_EQ(blocked.Acquire(folder.Path(), error), FolderLock::Result::Busy);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  // waitpid has returned, so the child is gone and its descriptors are closed before this attempt.
  FolderLock after;
  EXPECT_EQ(after.Acquire(folder.Path(), error), FolderLock::Result::Locked) << error;
}

TEST(FolderLock, ALinkPlantedAsTheLockFileIsNotFollowed) {
  testsupport::TempDir folder;
  std::filesystem::create_symlink(folder.Path() / "elsewhere", folder.Path() / FolderLock::kFileName);
  FolderLock lock;
  std::string error;
  EXPECT_EQ(lock.Acquire(folder.Path(), error), FolderLock::Result::Unavailable);
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "elsewhere"));
}

}  // namespace
