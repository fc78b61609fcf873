/*
 * Opens each font face on its first request and resizes that one open font for later ones.
 * Failures end in a null face, and the first of them is logged and kept as the problem text.
 */
#include "platform/FontLibrary.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "platform/FontFiles.h"

namespace platform {

namespace {

std::size_t Slot(engine::FontFace face) { return face == engine::FontFace::Mincho ? 1 : 0; }

}  // namespace

FontLibrary::FontLibrary() {
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) Report(std::string("cannot start the font renderer (") + TTF_GetError() + ")");
}

FontLibrary::~FontLibrary() {
  for (Loaded& loaded : faces_) {
    // The fonts are closed before the font renderer quits, as they belong to it.
    if (loaded.font) TTF_CloseFont(loaded.font);
  }
  if (ttfReady_) TTF_Quit();
}

const char* FontLibrary::FamilyName(engine::FontFace face) {
  return face == engine::FontFace::Mincho ? "IPAexMincho" : "IPAexGothic";
}

void FontLibrary::Report(const std::string& problem) {
  // Later problems are neither kept nor logged.
  if (!problem_.empty()) return;
  problem_ = problem;
  engine::Log::Write(problem);
}

TTF_Font* FontLibrary::Face(engine::FontFace face, int pixelSize) {
  Loaded& loaded = faces_[Slot(face)];
  if (!ttfReady_) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, 1024);
  if (!loaded.tried) {
    // Set before the search, so a missing or unreadable font is looked for once and not with every
    // text.
    loaded.tried = true;
    const std::string family = FamilyName(face);
    const auto file = FontFiles::Find(family);
    if (!file) {
      Report("The font " + family + " is not installed; texts are not drawn. Install the package " + kFontPackage +
             ".");
      return nullptr;
    }
    loaded.font = TTF_OpenFont(file->c_str(), pixelSize);
    if (!loaded.font) {
      Report("The font file " + *file + " cannot be read (" + TTF_GetError() + "); reinstall the package " +
             kFontPackage + ".");
      return nullptr;
    }
    loaded.pixelSize = pixelSize;
  }
  if (!loaded.font) return nullptr;
  if (loaded.pixelSize != pixelSize) {
    // Both sizes of a face share one font, so a pointer got earlier changes size here too: use it
    // before asking for the same face at another size.
    TTF_SetFontSize(loaded.font, pixelSize);
    loaded.pixelSize = pixelSize;
  }
  return loaded.font;
}

}  // namespace platform
