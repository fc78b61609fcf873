/*
 * Makes uniquely named scratch folders and removes each with its contents on destruction.
 */
#include "tests/support/TestEnvironment.h"

#include <unistd.h>

#include <atomic>
#include <random>

namespace testsupport {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  std::random_device device;
  path_ = std::filesystem::temp_directory_path() / ("yoake-test-" + std::to_string(::getpid()) + "-" +
                                                    std::to_string(counter++) + "-" + std::to_string(device()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // With an error_code, remove_all reports failure there instead of throwing, which would
  // terminate the program from a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace testsupport
