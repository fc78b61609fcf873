#include "autoplay/StateDump.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/ReferenceCheck.h"
#include "game/night/LevelManager.h"
#include "game/progress/CrossScenesInformation.h"

namespace autoplay {

std::string DescribeState(const engine::Runtime& runtime, std::size_t logLines) {
  using nlohmann::ordered_json;
  using Store = game::CrossScenesInformation;
  ordered_json state;
  const engine::Scene* scene = runtime.ActiveScene();
  state["scene"] = scene ? scene->Name() : "";
  state["store"] = {{"nightIndex", Store::nightIndex},
                    {"contrast", Store::contrast},
                    {"sensi", Store::sensi},
                    {"graphicSetting", Store::graphicSetting},
                    {"metStrangeGuy", Store::metStrangeGuy},
                    {"metTrapper", Store::metTrapper},
                    {"remainContinue", Store::remainContinue},
                    {"UItransparency", Store::UItransparency},
                    {"showFPS", Store::showFPS},
                    {"UIfade", Store::UIfade},
                    {"metHanged", Store::metHanged},
                    {"cleared", Store::cleared},
                    {"isS3Game", Store::isS3Game},
                    {"S3_maxScore", Store::S3_maxScore}};
  // Empty while the content is whole, so that a content fault shows in any run.
  state["unsetReferences"] = ordered_json::array();
  if (scene) {
    for (const engine::UnsetReference& unset : engine::ReferenceCheck::Unset(*scene)) {
      state["unsetReferences"].push_back(
          {{"object", unset.object}, {"component", unset.component}, {"field", unset.field}});
    }
    if (const auto* director = scene->FindComponent<game::LevelManager>(true)) {
      state["night"] = {{"taskNumber", director->taskNumber},
                        {"eventPhase", static_cast<int>(director->eventPhase)},
                        {"tasksPlaced", director->todaysTask.size()}};
    }
    if (const engine::SceneObject* player = scene->Find("player")) {
      const engine::Vec3 p = player->Position();
      state["player"] = {{"position", {p.x, p.y, p.z}}};
    }
  }
  const auto& recent = engine::Log::Recent();
  const std::size_t first = recent.size() > logLines ? recent.size() - logLines : 0;
  state["log"] = ordered_json::array();
  for (std::size_t i = first; i < recent.size(); ++i) state["log"].push_back(recent[i]);
  return state.dump(2);
}

bool WriteStateDump(const engine::Runtime& runtime, const std::string& path) {
  std::ofstream out(path, std::ios::trunc);
  out << DescribeState(runtime) << '\n';
  return static_cast<bool>(out);
}

}  // namespace autoplay
