/*
 * Exercises bounded reading and reported writing against real files, a FIFO and the Linux devices
 * /dev/zero and /dev/full. The read test is a table in which each case builds its own path and
 * names the expected problem. The write test checks that a failure comes back as false, both from
 * the one-call form and from a file streamed piece by piece.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/files/OutputFile.h"
#include "engine/files/RegularFile.h"
#include "tests/support/TestEnvironment.h"

namespace {

using engine::OutputFile;
using engine::RegularFile;
namespace fs = std::filesystem;

TEST(RegularFile, ReadsOnlyARegularFileUnderTheCapAndNamesWhyNot) {
  testsupport::TempDir folder;
  const auto write = [](const fs::path& at, std::size_t bytes) { std::ofstream(at) << std::string(bytes, 'x'); };
  const struct {
    const char* what;
    // Gets a free path, sets the case up there and returns the path to read, which the device case
    // swaps for its own.
    std::function<fs::path(const fs::path&)> make;
    RegularFile::Problem problem;
    const char* error;
  } cases[] = {
      {"a file at the cap",
       [&](const fs::path& at) {
         // The cap is inclusive: 1024 bytes pass, and 1025 in the next case do not.
         write(at, 1024);
         return at;
       },
       RegularFile::Problem::None, ""},
      {"a file over the cap",
       [&](const fs::path& at) {
         write(at, 1025);
         return at;
       },
       RegularFile::Problem::TooLarge, "is larger than 1024 bytes"},
      {"nothing there", [](const fs::path& at) { return at; }, RegularFile::Problem::Missing, "does not exist"},
      {"a folder",
       [](const fs::path& at) {
         fs::create_directory(at);
         return at;
       },
       RegularFile::Problem::NotRegular, "is a folder"},
      {"a FIFO nobody writes",
       [](const fs::path& at) {
         ::mkfifo(at.c_str(), 0644);
         // A plain blocking open of a FIFO for reading waits for a writer, so a Read that did this
         // would hang the test.
         return at;
       },
       RegularFile::Problem::NotRegular, "is not a regular file"},
      {"an endless device", [](const fs::path&) { return fs::path("/dev/zero"); }, RegularFile::Problem::NotRegular,
       "is not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The pointer difference is the case's index, which gives each case a path of its own.
    const fs::path path = c.make(folder.Path() / ("case-" + std::to_string(&c - cases)));
    const RegularFile::ReadResult read = RegularFile::Read(path, 1024);
    EXPECT_EQ(read.problem, c.problem);
    EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
    // A refused file yields no contents at all, not the first 1024 bytes.
    EXPECT_EQ(read.contents.size(), read.Ok() ? 1024u : 0u);
  }
}

TEST(OutputFile, AFullDeviceOrAMissingFolderIsReportedNeverASilentCut) {
  std::string error;
  // Every write to /dev/full fails with ENOSPC, though opening it succeeds.
  EXPECT_FALSE(OutputFile::WriteWhole("/dev/full", "a state dump", error));
  EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;

  OutputFile streamed;
  ASSERT_TRUE(streamed.Open("/dev/full"));
  // Each line is 13 bytes, about 130,000 in all.
  for (int frame = 0; frame < 10000; ++frame) streamed.Write("{\"frame\": 1}\n");
  EXPECT_TRUE(streamed.Failed()) << "the buffer was written long before the close";
  EXPECT_FALSE(streamed.Close());

  testsupport::TempDir folder;
  // The parent folder is not created on the caller's behalf.
  EXPECT_FALSE(OutputFile::WriteWhole(folder.Path() / "missing" / "state.json", "x", error));
  EXPECT_NE(error.find("cannot create"), std::string::npos) << error;

  EXPECT_TRUE(OutputFile::WriteWhole(folder.Path() / "state.json", "whole", error)) << error;
  std::ifstream in(folder.Path() / "state.json");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "whole");
}

}  // namespace
