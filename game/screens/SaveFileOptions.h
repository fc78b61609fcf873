#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace engine {
class ReferenceList;
}  // namespace engine

namespace game {

// The options' 「セーブデータの書き出し」 and 「セーブデータの読み込み」: the save handed to the player as a file,
// and a file of theirs checked and made the save, after which the game starts again at the title on it.
// Only where the platform has files for the player (a browser); elsewhere both buttons stay hidden. What
// happened shows for a few seconds in the page's heading line.
class SaveFileOptions : public engine::Component {
 public:
  static constexpr const char* kFileName = "yoake-save.json";
  static constexpr float kMessageSeconds = 4;

  // Editor references.
  engine::Handle<engine::SceneObject> exportButton;
  engine::Handle<engine::SceneObject> importButton;
  engine::Handle<engine::SceneObject> heading;  // hidden while the message shows
  engine::Handle<engine::Text> message;
  // Editor texts for what happened.
  std::string exportedText;
  std::string nothingToExportText;
  std::string refusedText;

  void DeclareReferences(engine::ReferenceList& references) const override;
  void Start() override;
  void Update() override;

  void ExportSave();
  void ImportSave();
  // A file the player picked: checked, and made the save when it is whole.
  void Imported(const std::string& text);

 private:
  void Tell(const std::string& text);

  double messageUntil_ = -1;
};

}  // namespace game
