#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class ReferenceList;
}  // namespace engine

namespace game {

// The title screen: makes sure a saved record exists, shows the sound notice, then the main menu with
// what the saved progress unlocks. Starts a story run through the briefing and a challenge run directly.
// Looks up "StrangeGuy" (the walking figure), "BGM" (the title music) and "piano" in its scene.
class Title : public engine::Component {
 public:
  void DeclareReferences(engine::ReferenceList& references) const override;
  // Editor references.
  engine::Handle<engine::SceneObject> buttons;  // main menu; children "gallery" and "strangeGuy3"
  engine::Handle<engine::SceneObject> credit;
  engine::Handle<engine::SceneObject> loadcontinue;
  engine::Handle<engine::Image> fade;
  engine::Handle<engine::SceneObject> continueWarining;
  engine::Handle<engine::AudioSource> click;
  engine::Handle<engine::SceneObject> gallery;  // children "locked" and "unlocked"
  engine::Handle<engine::SceneObject> star;
  engine::Handle<engine::Text> S3_score;
  std::string bestScore;                             // S3_score's text, "{}" standing for the score
  engine::Handle<engine::SceneObject> soundWarning;  // children "icon" (image) and "text"

  // The score from which the gallery shows its unlocked page.
  static constexpr int kGalleryUnlockScore = 10;
  // The opening: the notice fades in, fades out, then the music and the menu come.
  static constexpr float kNoticeIn = 0.4f;
  static constexpr float kNoticeOut = 3.4f;
  static constexpr float kNoticeFade = 0.3f;
  static constexpr float kMenuAt = 4.1f;
  static constexpr float kStartFade = 4.0f;

  enum Page { kMainMenu = 0, kCredits = 2, kGallery = 3 };

  void Start() override;
  void Update() override;

  void ShowPage(int pageNum);
  void PushStart();
  void StartGame();
  void pushWarning(bool yes);
  void StartStrangeGuy3();

 private:
  void LoadOrCreateRecord();
  void ShowUnlocks();
  void PlayOpening();
  void Play(const char* sourceName);

  // On the first start the brightness check comes first: the notice and the music wait until it is closed.
  bool openingWaits_ = false;
};

}  // namespace game
