/*
 * Collects the game's state into one indented JSON text, for reading from outside the game. The
 * stored progress, the settings and the recent log are written in any case; the night, threats,
 * HUD, pause, briefing and player come from the active scene, each looked up separately. A part
 * whose component is not found is left out, so a reader of the dump must expect missing keys.
 * Everything is read through const access, and WriteStateDump() puts the same text into a file.
 */
#include "autoplay/StateDump.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/files/OutputFile.h"
#include "engine/render/QualitySettings.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/ReferenceCheck.h"
#include "engine/ui/Image.h"
#include "game/hud/GameUI.h"
#include "game/night/LevelManager.h"
#include "game/progress/CrossScenesInformation.h"
#include "game/screens/BreakDialog.h"
#include "game/screens/NightPause.h"
#include "game/threats/Threat.h"

namespace autoplay {

namespace {

using nlohmann::ordered_json;

// Three plain numbers in braces make a JSON array, so a position reads as [x, y, z].
ordered_json Position(const engine::SceneObject& object) {
  const engine::Vec3 p = object.Position();
  return {p.x, p.y, p.z};
}

// Every threat of the scene, active or not, with its figure and the state that decides what it does next.
ordered_json DescribeThreats(const engine::Scene& scene) {
  ordered_json threats = ordered_json::array();
  // Passing true takes in inactive components as well, so a threat that has not appeared yet is
  // listed with "active" false.
  for (const game::Threat* threat : scene.FindComponents<game::Threat>(true)) {
    const engine::SceneObject& figure = threat->Figure();
    ordered_json entry = {
        {"name", threat->ThreatName()}, {"active", figure.ActiveInHierarchy()}, {"position", Position(figure)}};
    // Each threat type names its own values, and they land beside the common keys in the same
    // object. A value called "name", "active" or "position" would replace the common one.
    for (const auto& [name, value] : threat->DescribeState()) {
      // Captured under a name of its own: clang 14 (the browser build's) cannot capture a structured binding.
      std::visit([&entry, key = name](auto v) { entry[std::string(key)] = v; }, value);
    }
    threats.push_back(entry);
  }
  return threats;
}

}  // namespace

std::string DescribeState(const engine::Runtime& runtime, std::size_t logLines) {
  using Store = game::CrossScenesInformation;
  // The ordered type keeps keys in the order they are added, so the sections below appear in the
  // text as they do in the code.
  ordered_json state;
  const engine::Scene* scene = runtime.ActiveScene();
  // Without an active scene the name is an empty string, and the scene's sections further down are
  // skipped.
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
  // The quality service may be absent from the runtime; the highest level index, one less than the
  // level count, is then reported in its place.
  const auto* quality = runtime.FindService<engine::QualitySettings>();
  const game::PlayerSettings& settings = Store::settings;
  state["settings"] = {{"captions", settings.captions},
                       {"handToggle", settings.handToggle},
                       {"leftHanded", settings.leftHanded},
                       {"invertLook", settings.invertLook},
                       {"fieldOfView", settings.fieldOfView},
                       {"frameCap", settings.frameCap},
                       {"softScares", settings.softScares},
                       {"quality", quality ? quality->Level() : engine::QualitySettings::kLevelCount - 1}};
  if (scene) {
    // Each entry names the object, the component and the field, enough to find the reference that
    // was left unset.
    for (const engine::UnsetReference& unset : engine::ReferenceCheck::Unset(*scene)) {
      state["unsetReferences"].push_back(
          {{"object", unset.object}, {"component", unset.component}, {"field", unset.field}});
    }
    if (const auto* director = scene->FindComponent<game::LevelManager>(true)) {
      const engine::Vec3 next = director->nextEventPosition;
      // The phase is written as its number, so reordering the enum's values changes what a dump
      // says. "tasksPlaced" is the size of the day's task list, not the number of tasks done.
      state["night"] = {{"taskNumber", director->taskNumber},
                        {"eventPhase", static_cast<int>(director->eventPhase)},
                        {"tasksPlaced", director->todaysTask.size()},
                        {"isNextEventPosActive", director->isNextEventPosActive},
                        {"nextEventPosition", {next.x, next.y, next.z}}};
    }
    state["threats"] = DescribeThreats(*scene);
    if (const auto* ui = scene->FindComponent<game::GameUI>(true)) {
      // This asks for the object's own switch, not whether its parents are active too: an eye
      // switched on under a hidden parent still reads as true. An unset handle reads as false.
      auto shown = [](const auto& handle) { return handle && handle->ActiveSelf(); };
      state["hud"] = {{"eye", shown(ui->eye)},
                      {"blood", ui->blood && ui->blood->Object().ActiveSelf()},
                      {"gameOver", shown(ui->gameOver)}};
    }
    // Written only when the scene has the pause component, so a missing "paused" differs from
    // false.
    if (const auto* pause = scene->FindComponent<game::NightPause>(true)) state["paused"] = pause->Paused();
    if (const auto* briefing = scene->FindComponent<game::BreakDialog>(true)) {
      state["briefing"] = {{"page", briefing->pageNum}, {"starting", briefing->isSceneChanging}};
    }
    // The player is found by object name, so renaming that object in the scene would drop this
    // section without an error.
    if (const engine::SceneObject* player = scene->Find("player")) {
      const engine::Vec3 p = player->Position();
      state["player"] = {{"position", {p.x, p.y, p.z}}};
    }
  }
  const auto& recent = engine::Log::Recent();
  // Keeps the last logLines entries: with 100 recent lines and a limit of 30 it starts at index
  // 70. The comparison comes first because the sizes are unsigned, and 10 minus 30 would wrap to a
  // huge index.
  const std::size_t first = recent.size() > logLines ? recent.size() - logLines : 0;
  state["log"] = ordered_json::array();
  for (std::size_t i = first; i < recent.size(); ++i) state["log"].push_back(recent[i]);
  return state.dump(2);
}

// Uses the default number of log lines and ends the file with a newline. The result and the error
// text are those of the file writer.
bool WriteStateDump(const engine::Runtime& runtime, const std::string& path, std::string& error) {
  return engine::OutputFile::WriteWhole(path, DescribeState(runtime) + "\n", error);
}

}  // namespace autoplay
