#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/prefs/JsonMember.h"

namespace {

// A float is written with the fewest digits that read back as the same float.
TEST(JsonMemberTest, AFloatIsWrittenWithItsShortestDigits) {
  struct Case {
    float value;
    const char* written;
  };
  const std::vector<Case> cases{
      {0.3f, "0.3"},
      {1.0f / 3.0f, "0.33333334"},
      {10.0f, "10.0"},
      {-2.5f, "-2.5"},
      {1e-45f, "1e-45"},
      {3.4028235e38f, "3.4028235e+38"},
      {16777216.0f, "16777216.0"},
  };
  for (const Case& c : cases) {
    const double shortest = engine::JsonMember::ShortestDouble(c.value);
    EXPECT_EQ(static_cast<float>(shortest), c.value) << c.written;
    EXPECT_EQ(nlohmann::json(shortest).dump(), c.written) << c.value;
  }
}

}  // namespace
