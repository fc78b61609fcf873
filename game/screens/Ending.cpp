/*
 * Plays the epilogue as a single tween sequence built entirely in Start. The story text is cut
 * twice, first into pieces and then into sentences, and the callbacks add those sentences to the
 * first text before the second takes its place. Intervals appended one after another set the pace,
 * and completing the sequence loads the title, so changing a pause shifts everything after it.
 */
#include "game/screens/Ending.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/ReferenceList.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "game/screens/ScreenFades.h"
#include "game/screens/ScreenObjects.h"

namespace game {

void Ending::DeclareReferences(engine::ReferenceList& references) const {
  references.Required("endingDialog", endingDialog);
  references.Required("endingDialog2", endingDialog2);
}

void Ending::Start() {
  dailyDialog = engine::Split(dialog, "＠");
  // Piece 5 needs at least six pieces. With fewer, the sentences stay empty but the sequence still
  // runs its full length and reaches the title.
  if (dailyDialog.size() <= kEpiloguePiece) {
    engine::Log::Write("Ending: the story text has no epilogue piece");
    sentences.clear();
  } else {
    engine::Log::Write(dailyDialog[kEpiloguePiece]);
    sentences = engine::Split(dailyDialog[kEpiloguePiece], "^");
  }
  endingDialog->text = Sentence(0);

  auto& tweens = GetScene().System<engine::Tweens>();
  engine::Sequence& epilogue = tweens.CreateSequence();
  epilogue.SetTarget(*this);
  // Sentences 1 and 2 join at 7 s and 14 s, with no separator added, so any space or line break
  // must be in the text itself. The index is captured by value because the callbacks run long
  // after the loop.
  for (std::size_t next = 1; next < kShownSentences; ++next) {
    epilogue.AppendInterval(kSentencePause).AppendCallback([this, next] { endingDialog->text += Sentence(next); });
  }
  epilogue.AppendInterval(kSentencePause).AppendCallback([this] {
    endingDialog->Object().SetActive(false);
    endingDialog2->Object().SetActive(true);
  });
  epilogue.AppendInterval(kCrackPause);
  // Read before the last pause is appended: three pauses of 7 s and one of 2 s make 23 s. The
  // volume then rises from 23 s to 26 s, inside the final pause that ends at 28 s.
  const float crackAt = epilogue.Duration();
  // Looked up now because the volume tween needs it while the sequence is built; without a "BGM"
  // source the epilogue runs on without music.
  auto* music = ScreenObjects::Find<engine::AudioSource>(*this, "BGM");
  epilogue.AppendCallback([this, music = engine::Handle<engine::AudioSource>(music)] {
    if (auto* crack = ScreenObjects::Find<engine::AudioSource>(*this, "crack")) crack->Play();
    if (music) music->Play();
  });
  epilogue.AppendInterval(kTitlePause);
  // Inserted last, so that it rises alongside the final pause without lengthening it.
  if (music) epilogue.Insert(crackAt, ScreenFades::Volume(tweens, *music, 1, kMusicRise));
  engine::Runtime* runtime = &GetRuntime();
  epilogue.OnComplete([runtime] { runtime->Scenes().LoadScene("Title"); });
}

std::string Ending::Sentence(std::size_t index) const {
  return index < sentences.size() ? sentences[index] : std::string();
}

}  // namespace game
