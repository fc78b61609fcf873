/*
 * Pick opens the page's picker and keeps the callback; Deliver calls it once the text has come.
 */
#include "app/web/BrowserPlayerFiles.h"

#include <emscripten/emscripten.h>

#include <utility>

void BrowserPlayerFiles::Offer(const std::string& fileName, const std::string& text) {
  EM_ASM({ Module.yoakeOfferFile(UTF8ToString($0), UTF8ToString($1)); }, fileName.c_str(), text.c_str());
}

void BrowserPlayerFiles::Pick(std::function<void(const std::string& text)> picked) {
  picked_ = std::move(picked);
  pickedText_.reset();
  EM_ASM({ Module.yoakePickFile(); });
}

void BrowserPlayerFiles::Deliver() {
  if (!pickedText_ || !picked_) return;
  // Both members are emptied before the callback runs, so a Pick made inside it survives.
  const std::string text = *std::exchange(pickedText_, std::nullopt);
  std::exchange(picked_, nullptr)(text);
}
