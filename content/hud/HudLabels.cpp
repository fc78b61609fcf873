#include "content/hud/HudLabels.h"

#include "content/TextAssets.h"
#include "content/ui/Labels.h"
#include "engine/core/ContentFault.h"

namespace content {

std::string HudLabels::Get(std::string_view key) {
  // The embedded asset never changes while the game runs, so it is read once.
  static const auto labels = Labels::Parse(TextAsset("GameHud"));
  if (const auto it = labels.find(key); it != labels.end()) return it->second;
  engine::ContentFault::Report("HudLabels", "no label \"" + std::string(key) + "\"");
  return std::string(key);
}

}  // namespace content
