#pragma once

#include <span>

// One entry per command-line option: the one list behind `--help`, the manual page and the parser's
// idea of which options exist, so that none of them can name an option the others do not know.
struct OptionDoc {
  const char* name;           // "--seed"
  const char* argument = "";  // what follows it ("N", "FILE"), empty for a switch
  const char* meaning = "";   // one line, lower case, no full stop
  const char* shortName = "";
};

std::span<const OptionDoc> OptionTable();
// The entry whose name or short name this is, or nothing.
const OptionDoc* FindOption(const char* name);
