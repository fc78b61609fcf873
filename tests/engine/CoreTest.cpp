/*
 * Checks the core helpers for text, seeded random numbers, HTML colours and the count of usable
 * cores. The tests stand apart, though two kinds touch state that outlives them: the random tests
 * reseed a shared generator before drawing, and the affinity test narrows the calling thread's
 * CPUs, then restores them.
 */
#include <gtest/gtest.h>
#include <sched.h>

#include <mutex>
#include <set>
#include <thread>

#include "engine/core/Color.h"
#include "engine/core/ParallelFor.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "engine/core/UsableCores.h"

namespace {

TEST(Text, SplitKeepsEmptyPieces) {
  struct Case {
    std::string text;
    std::string separator;
    std::vector<std::string> pieces;
  };
  // Three separators in "＠＠x＠" give four pieces, and an empty text gives one empty piece, not
  // none. The full-width separator takes several bytes in UTF-8.
  const std::vector<Case> cases{
      {"a＠b＠c", "＠", {"a", "b", "c"}},
      {"＠＠x＠", "＠", {"", "", "x", ""}},
      {"", "＠", {""}},
      {"one^two^", "^", {"one", "two", ""}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine::Split(c.text, c.separator), c.pieces) << c.text;
    EXPECT_EQ(engine::Join(c.pieces, c.separator), c.text) << "Join undoes Split";
  }
}

TEST(Text, RegexReplaceAndFixedPoint) {
  // The group stops at the first digit, parenthesis or space, and ".*" swallows the rest, so "$1"
  // leaves the bare name.
  EXPECT_EQ(engine::RegexReplace("grafiti(Clone)", "([^\\d\\(\\)\\s]+).*", "$1"), "grafiti");
  EXPECT_EQ(engine::RegexReplace("trash 2", "([^\\d\\(\\)\\s]+).*", "$1"), "trash");
  // 1.25 is exact in binary, so this is a true tie and must round up; -0.04 below must lose its
  // sign.
  EXPECT_EQ(engine::FormatFixed(1.25, 1), "1.3");
  EXPECT_EQ(engine::FormatFixed(0.04, 1), "0.0");
  EXPECT_EQ(engine::FormatFixed(-0.04, 1), "0.0");
  EXPECT_EQ(engine::FormatFixed(10, 1), "10.0");
}

TEST(Random, IntegerRangeExcludesUpperBoundAndFloatRangeStaysInside) {
  engine::Random::Seed(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(engine::Random::Range(2, 5));
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
  // An empty range returns its lower bound.
  EXPECT_EQ(engine::Random::Range(3, 3), 3);
  for (int i = 0; i < 2000; ++i) {
    const float value = engine::Random::Range(-1.0f, 1.0f);
    EXPECT_GE(value, -1.0f);
    EXPECT_LE(value, 1.0f);
  }
}

TEST(Random, SameSeedSameSequence) {
  engine::Random::Seed(42);
  const int a = engine::Random::Range(0, 1000000);
  engine::Random::Seed(42);
  EXPECT_EQ(engine::Random::Range(0, 1000000), a);
}

TEST(Color, ParsesHtmlForms) {
  engine::Color color;
  ASSERT_TRUE(engine::TryParseHtmlString("#1A0000", color));
  EXPECT_NEAR(color.r, 26.0f / 255.0f, 1e-6f);
  EXPECT_EQ(color.a, 1.0f);
  // Short forms double each digit, so alpha 8 becomes 0x88.
  ASSERT_TRUE(engine::TryParseHtmlString("#F008", color));
  EXPECT_NEAR(color.a, 0x88 / 255.0f, 1e-6f);
  ASSERT_TRUE(engine::TryParseHtmlString("red", color));
  // A failed parse must leave the output untouched.
  const engine::Color before = color;
  EXPECT_FALSE(engine::TryParseHtmlString("#12345", color));
  EXPECT_FALSE(engine::TryParseHtmlString("#GG0000", color));
  EXPECT_EQ(color, before);
}

TEST(UsableCores, TheWorkersFollowTheProcesssCpuAffinity) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof(all), &all), 0);
  EXPECT_EQ(engine::UsableCores(), static_cast<unsigned>(CPU_COUNT(&all)));
  // CPU 0 may be outside the allowed set.
  int first = 0;
  while (!CPU_ISSET(first, &all)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  // Threads started later inherit this mask.
  ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
  EXPECT_EQ(engine::UsableCores(), 1u);
  std::mutex guard;
  std::set<std::thread::id> workers;
  engine::ParallelFor(64, [&](std::size_t) {
    const std::lock_guard<std::mutex> lock(guard);
    workers.insert(std::this_thread::get_id());
  });
  // Restored before the check, so later tests get all their cores back.
  ASSERT_EQ(sched_setaffinity(0, sizeof(all), &all), 0);
  EXPECT_EQ(workers.size(), 1u) << "no helper threads beyond the one core";
}

}  // namespace
