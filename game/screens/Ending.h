#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Text.h"

namespace engine {
class ReferenceList;
}  // namespace engine

namespace game {

// The epilogue after the last night: three sentences that build up one after another, a second text, a crack
// with the music rising, and the way back to "Title" 28 s after the start. Looks up "crack" and "BGM".
class Ending : public engine::Component {
 public:
  void DeclareReferences(engine::ReferenceList& references) const override;
  std::string dialog;  // pieces separated by ＠; piece 5 holds the epilogue's sentences, separated by ^
  engine::Handle<engine::Text> endingDialog;
  engine::Handle<engine::Text> endingDialog2;
  std::vector<std::string> dailyDialog;
  std::vector<std::string> sentences;

  static constexpr std::size_t kEpiloguePiece = 5;
  static constexpr std::size_t kShownSentences = 3;
  static constexpr float kSentencePause = 7.0f;
  static constexpr float kCrackPause = 2.0f;
  static constexpr float kMusicRise = 3.0f;
  static constexpr float kTitlePause = 5.0f;

  void Start() override;

 private:
  // An absent sentence reads empty: short content shows less, never something outside the list.
  std::string Sentence(std::size_t index) const;
};

}  // namespace game
