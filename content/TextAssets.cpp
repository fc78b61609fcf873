/*
 * Copies a text out of the embedded table, so the caller's string does not depend on the table.
 */
#include "content/TextAssets.h"

#include "engine/core/Log.h"

namespace content {

std::string TextAsset(std::string_view name) {
  const auto& texts = EmbeddedTexts();
  const auto it = texts.find(name);
  if (it == texts.end()) {
    engine::Log::Write("Missing text asset: " + std::string(name));
    return {};
  }
  return std::string(it->second);
}

}  // namespace content
