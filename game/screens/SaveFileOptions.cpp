/*
 * Hands the player's save out as a file and takes one back in, through the runtime's PlayerFiles
 * service. Start hides both buttons when that service is absent, and each action looks it up again
 * and does nothing without it. Outcomes go through Tell, which swaps the heading for a message
 * until Update swaps them back; a successful import shows none, because it leaves for the title
 * scene instead.
 */
#include "game/screens/SaveFileOptions.h"

#include "engine/core/Time.h"
#include "engine/files/PlayerFiles.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/ReferenceList.h"
#include "game/progress/SaveTransfer.h"
#include "game/screens/ScreenObjects.h"

namespace game {

void SaveFileOptions::DeclareReferences(engine::ReferenceList& references) const {
  references.Required("exportButton", exportButton);
  references.Required("importButton", importButton);
  references.Required("heading", heading);
  references.Required("message", message);
}

void SaveFileOptions::Start() {
  const bool available = GetRuntime().FindService<engine::PlayerFiles>() != nullptr;
  ScreenObjects::SetActive(exportButton, available);
  ScreenObjects::SetActive(importButton, available);
  if (message) message->Object().SetActive(false);
}

// A negative messageUntil_ means no message is pending, so the swap back runs once per message.
void SaveFileOptions::Update() {
  // The night stands still behind the options, so the message keeps the clock that goes on.
  if (messageUntil_ < 0 || engine::Time::unscaledTime() < messageUntil_) return;
  messageUntil_ = -1;
  if (message) message->Object().SetActive(false);
  ScreenObjects::SetActive(heading, true);
}

void SaveFileOptions::ExportSave() {
  engine::PlayerFiles* files = GetRuntime().FindService<engine::PlayerFiles>();
  if (!files) return;
  const std::string text = SaveTransfer::Export();
  if (text.empty()) {
    Tell(nothingToExportText);
    return;
  }
  files->Offer(kFileName, text);
  Tell(exportedText);
}

void SaveFileOptions::ImportSave() {
  engine::PlayerFiles* files = GetRuntime().FindService<engine::PlayerFiles>();
  if (!files) return;
  // The picked text arrives through a callback, so it holds a handle rather than a bare this; if
  // the component is gone by then, the text is dropped.
  files->Pick([self = engine::Handle<SaveFileOptions>(*this)](const std::string& text) {
    if (self) self->Imported(text);
  });
}

void SaveFileOptions::Imported(const std::string& text) {
  std::string refusal;
  if (!SaveTransfer::Import(text, refusal)) {
    Tell(refusedText);
    return;
  }
  // The night in play is not the imported one: the game starts again from the title, on the new save.
  GetRuntime().Scenes().LoadScene("Title");
}

void SaveFileOptions::Tell(const std::string& text) {
  if (!message) return;
  message->text = text;
  message->Object().SetActive(true);
  ScreenObjects::SetActive(heading, false);
  // Told at 10.0 s, the message goes at 14.0 s; another Tell before then replaces the text and
  // restarts the four seconds.
  messageUntil_ = engine::Time::unscaledTime() + kMessageSeconds;
}

}  // namespace game
