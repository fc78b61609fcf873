/*
 * Copies an embedded text out of the table by name; the table's string_view keys let the lookup
 * run without building a string.
 */
#include "content/TextAssets.h"

#include "engine/core/ContentFault.h"

namespace content {

std::string TextAsset(std::string_view name) {
  const auto& texts = EmbeddedTexts();
  const auto it = texts.find(name);
  if (it == texts.end()) {
    engine::ContentFault::Report("TextAsset", "no text \"" + std::string(name) + "\"");
    return {};
  }
  return std::string(it->second);
}

}  // namespace content
