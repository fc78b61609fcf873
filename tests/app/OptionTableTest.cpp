/*
 * Holds the option table, the parser and the help text to one another, then checks the default
 * folders. The first test feeds each table entry, with a sample argument where it takes one, to
 * the parser and looks for the same entry in the help, so an option known to the table alone
 * fails. The second runs fixed command lines against exact error texts. The third changes the
 * process's environment and sets HOME again at its end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "app/CommandLine.h"
#include "app/OptionTable.h"

namespace {

// A value the parser takes for an option's argument: the first of "a|b", else one per placeholder.
std::string SampleValue(const std::string& argument) {
  if (const auto bar = argument.find('|'); bar != std::string::npos) return argument.substr(0, bar);
  static const std::map<std::string, std::string> samples{
      {"N", "7"}, {"S", "1.5"}, {"DIR", "saves"}, {"FILE", "run.txt"}, {"NAME", "Game"}};
  const auto found = samples.find(argument);
  // A placeholder missing from the map gives an empty string, on which the first test stops, so a
  // new placeholder in the table needs a sample here.
  return found == samples.end() ? std::string() : found->second;
}

TEST(OptionTable, EveryListedOptionIsUnderstoodByTheParserAndShownInTheHelp) {
  const std::string usage = UsageText();
  for (const OptionDoc& option : OptionTable()) {
    std::vector<std::string> args{option.name};
    if (*option.argument) {
      const std::string value = SampleValue(option.argument);
      ASSERT_FALSE(value.empty()) << "no sample value for " << option.name << " " << option.argument;
      args.push_back(value);
    }
    const ParseResult parsed = ParseCommandLine(args);
    EXPECT_TRUE(parsed.options) << option.name << ": " << parsed.error;
    // Name and placeholder must stand in the help with exactly one space between them.
    std::string line = std::string(option.name) + (*option.argument ? std::string(" ") + option.argument : "");
    EXPECT_NE(usage.find(line), std::string::npos) << option.name;
    EXPECT_NE(usage.find(option.meaning), std::string::npos) << option.name;
  }
}

TEST(OptionTable, NamesOutsideTheTableAreUnknownAndShortNamesAreAliases) {
  struct Case {
    std::vector<std::string> args;
    std::string error;  // empty when the line is accepted
  };
  const std::vector<Case> cases{
      {{"-h"}, ""},
      {{"--help"}, ""},
      {{"-x"}, "unknown option '-x'"},
      {{"--Help"}, "unknown option '--Help'"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--seed=12"}, ""},
      // "--" ends the options, and the game takes nothing after them.
      {{"--headless", "--"}, ""},
      {{"--", "--headless"}, "unexpected argument '--headless' after '--'"},
      {{"--save-dir", "--"}, ""},
  };
  for (const Case& c : cases) {
    const ParseResult parsed = ParseCommandLine(c.args);
    EXPECT_EQ(parsed.error, c.error) << c.args.front();
    // Options and error exclude each other: a filled error text must come without options, an
    // empty one with them.
    EXPECT_EQ(parsed.options.has_value(), c.error.empty()) << c.args.front();
  }
  EXPECT_TRUE(ParseCommandLine({"-h"}).options->help);
  EXPECT_EQ(ParseCommandLine({"--save-dir", "--"}).options->saveDir, "--") << "a value, not the end of the options";
}

TEST(OptionTable, TheSaveAndCacheFoldersFollowAnAbsoluteXdgFolderOnly) {
  const struct {
    const char* variable;
    std::string (*folder)();
    const char* underHome;
  } kinds[] = {{"XDG_DATA_HOME", DefaultSaveDir, "/home/p/.local/share/yoake"},
               {"XDG_CACHE_HOME", DefaultCacheDir, "/home/p/.cache/yoake"}};
  // Copied into a string, since the setenv calls below may invalidate the pointer getenv returned.
  const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  for (const auto& kind : kinds) {
    // Built anew for each kind because the fallback differs: a relative, empty or unset
    // XDG_DATA_HOME gives /home/p/.local/share/yoake, while "/xdg" gives /xdg/yoake.
    const struct {
      const char* value;  // null: unset
      std::string folder;
    } cases[] = {
        {"/xdg", "/xdg/yoake"},
        {"relative/xdg", kind.underHome},
        {"", kind.underHome},
        {nullptr, kind.underHome},
    };
    for (const auto& c : cases) {
      if (c.value) {
        ::setenv(kind.variable, c.value, 1);
      } else {
        ::unsetenv(kind.variable);
      }
      ::setenv("HOME", "/home/p", 1);
      EXPECT_EQ(kind.folder(), c.folder) << kind.variable << "=" << (c.value ? c.value : "(unset)");
    }
    ::unsetenv(kind.variable);
  }
  ::setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
