#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Text.h"
#include "fuzz/FuzzTargets.h"

namespace {

// Every seed of every fuzz target's corpus, run as the fuzzer would run it: the inputs that once broke
// a reader stay here so that they never break it again.
TEST(FuzzCorpus, EverySeedKeepsItsTargetsProperties) {
  for (const fuzz::Target& target : fuzz::kTargets) {
    const std::filesystem::path folder = std::filesystem::path(YOAKE_SOURCE_DIR) / "fuzz" / "corpus" / target.name;
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      SCOPED_TRACE(entry.path().string());
      bool ok = false;
      const std::string bytes = engine::ReadFile(entry.path().string(), &ok);
      ASSERT_TRUE(ok);
      EXPECT_TRUE(target.run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
      ++seeds;
    }
    EXPECT_GE(seeds, 3) << target.name << " has a seed corpus";
  }
}

}  // namespace
