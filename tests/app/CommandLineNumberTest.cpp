#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

// A fraction is one plain decimal number: what a person types, nothing a C library would also take.
TEST(CommandLineNumber, SecondsTakePlainDecimalsOnly) {
  struct Case {
    std::string text;
    bool taken;
    double value;
  };
  const std::vector<Case> cases{
      {"2", true, 2},      {"0.5", true, 0.5}, {"1e1", true, 10}, {".25", true, 0.25},
      {"", false, 0},      {" 1", false, 0},   {"1 ", false, 0},  {"+1", false, 0},
      {"0x10", false, 0},  {"nan", false, 0},  {"inf", false, 0}, {"infinity", false, 0},
      {"1e400", false, 0}, {"1.5s", false, 0}, {"1e", false, 0},  {"-1", false, 0},
  };
  for (const Case& c : cases) {
    const ParseResult parsed = ParseCommandLine({"--seconds", c.text});
    EXPECT_EQ(parsed.options.has_value(), c.taken) << "'" << c.text << "'";
    if (parsed.options && c.taken) {
      EXPECT_DOUBLE_EQ(*parsed.options->seconds, c.value) << c.text;
    }
  }
}

}  // namespace
