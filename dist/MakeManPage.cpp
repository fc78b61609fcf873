// Writes the manual page from its template: the line "@OPTIONS@" becomes the option table that --help
// prints, "@VERSION@" and "@DATE@" the release's.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "app/OptionTable.h"

namespace {

// Text as roff prints it literally: a backslash starts an escape and a plain '-' may become a hyphen.
std::string Roff(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
  }
  return out;
}

std::string OptionsSection() {
  std::string roff;
  for (const OptionDoc& option : OptionTable()) {
    roff += ".TP\n";
    if (*option.shortName) roff += "\\fB" + Roff(option.shortName) + "\\fR, ";
    roff += "\\fB" + Roff(option.name) + "\\fR";
    if (*option.argument) roff += " \\fI" + Roff(option.argument) + "\\fR";
    roff += "\n" + Roff(option.meaning) + ".\n";
  }
  return roff;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fputs("Usage: yoake-manpage TEMPLATE OUTPUT VERSION DATE\n", stderr);
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "yoake-manpage: cannot read %s\n", argv[1]);
    return 1;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string page = buffer.str();
  ReplaceAll(page, "@OPTIONS@\n", OptionsSection());
  ReplaceAll(page, "@VERSION@", argv[3]);
  ReplaceAll(page, "@DATE@", argv[4]);
  std::ofstream out(argv[2]);
  out << page;
  out.close();
  if (!out) {
    std::fprintf(stderr, "yoake-manpage: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
