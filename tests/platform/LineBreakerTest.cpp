#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/LineBreaker.h"

namespace {

// Ten pixels a character, whatever its width in bytes.
int TenPerCharacter(const std::string& text) {
  int count = 0;
  // UTF-8 bytes of the form 10xxxxxx continue a character and are not counted: あ is E3 81 82,
  // three bytes but one character, so 10 pixels.
  for (unsigned char c : text) count += (c & 0xC0) != 0x80 ? 1 : 0;
  return count * 10;
}

struct BreakCase {
  // Becomes part of the test's name, so GoogleTest needs it unique and made of letters and digits.
  const char* name;
  std::string text;
  // In pixels; 0 means no limit.
  int width;
  std::vector<std::string> lines;
};

class LineBreakerTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreakerTest, BreaksAsJapaneseAndLatinTextExpect) {
  const BreakCase& c = GetParam();
  EXPECT_EQ(platform::LineBreaker::Break(c.text, c.width, TenPerCharacter), c.lines);
}

// In the balanced cases, filling each line would strand the end: 19 characters at nine a line give
// 9, 9 and 1, so 7, 7 and 5 are expected; 17 at eight give 8, 8 and 1, so 6, 6 and 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineBreakerTest,
    ::testing::Values(BreakCase{"JapaneseBetweenAnyCharacters", "あいうえお", 30, {"あいう", "えお"}},
                      // A stop never begins a line: the character before it goes down with it.
                      BreakCase{
                          "ClosingStopGoesDownWithItsCharacter", "あいう。えおかき", 30, {"あい", "う。え", "おかき"}},
                      // Nor does a character or two stay alone on the last line: the lines are balanced.
                      BreakCase{"ShortLastLineIsBalanced",
                                "たいとるにもどりますか。もどりません。",
                                90,
                                {"たいとるにもど", "りますか。もど", "りません。"}},
                      BreakCase{"LastCharacterWithItsStopIsBalanced",
                                "あいうえおかきくけこさしすせそん。",
                                80,
                                {"あいうえおか", "きくけこさし", "すせそん。"}},
                      BreakCase{"BracketsAndSmallKanaStayTogether", "「あっ」と", 40, {"「あっ」", "と"}},
                      BreakCase{"OpeningBracketNeverEndsALine", "あいう「え」", 40, {"あいう", "「え」"}},
                      BreakCase{"LatinAtSpaces", "the dark school", 90, {"the dark", "school"}},
                      BreakCase{"LongWordCutByCharacters", "abcdefghij", 40, {"abcd", "efgh", "ij"}},
                      BreakCase{"NewlinesAndBlankLinesKept", "あ\n\nい", 100, {"あ", "", "い"}},
                      BreakCase{"NoWidthBreaksOnlyAtNewlines",
                                "夜の校舎の掃除を頼まれた。\n条件",
                                0,
                                {"夜の校舎の掃除を頼まれた。", "条件"}},
                      BreakCase{"MixedScripts", "5つの task を", 60, {"5つの", "task を"}}),
    [](const ::testing::TestParamInfo<BreakCase>& info) { return std::string(info.param.name); });

}  // namespace
