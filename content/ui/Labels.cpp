/*
 * Turns lines of key=value text into a map and answers look-ups from it. Parse keeps no state; Get
 * runs it on the embedded text at the first call and searches that map from then on.
 */
#include "content/ui/Labels.h"

#include "content/TextAssets.h"
#include "engine/core/ContentFault.h"
#include "engine/core/Text.h"

namespace content {

std::map<std::string, std::string, std::less<>> Labels::Parse(std::string_view text) {
  std::map<std::string, std::string, std::less<>> labels;
  for (std::string line : engine::Split(text, "\n")) {
    // Done before the empty test, so a blank line with a Windows ending is skipped and not
    // reported.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) {
      engine::ContentFault::Report("Labels", "a line without '=': " + line);
      continue;
    }
    // Only the first equals sign splits, so "a=b=c" gives key "a" and value "b=c". A written
    // backslash and n becomes a real line break.
    const auto pieces = engine::Split(std::string_view(line).substr(equals + 1), "\\n");
    std::string value;
    for (std::size_t i = 0; i < pieces.size(); ++i) value += (i > 0 ? "\n" : "") + pieces[i];
    // A repeated key takes its last value.
    labels[line.substr(0, equals)] = value;
  }
  return labels;
}

std::string Labels::Get(std::string_view key) {
  // The embedded asset never changes while the game runs, so it is read once.
  static const auto labels = Parse(TextAsset("Labels"));
  if (const auto it = labels.find(key); it != labels.end()) return it->second;
  engine::ContentFault::Report("Labels", "no label \"" + std::string(key) + "\"");
  return std::string(key);
}

}  // namespace content
