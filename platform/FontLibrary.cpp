/*
 * Opens the two font faces on demand and keeps them until destruction. Face asks fontconfig for
 * the file of an exact family, opens it once and afterwards just changes its size. Failures end in
 * a null font, and Report keeps the first problem.
 */
#include "platform/FontLibrary.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace platform {

namespace {

std::string Lower(std::string text) {
  // The unsigned char matters: std::tolower is undefined for negative values, which bytes outside
  // ASCII can be in a plain char.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::size_t Slot(engine::FontFace face) { return face == engine::FontFace::Mincho ? 1 : 0; }

}  // namespace

FontLibrary::FontLibrary() {
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) Report(std::string("cannot start the font renderer (") + TTF_GetError() + ")");
}

// Fonts have to be closed before TTF_Quit, which is called only when TTF_Init succeeded.
FontLibrary::~FontLibrary() {
  for (Loaded& loaded : faces_) {
    if (loaded.font) TTF_CloseFont(loaded.font);
  }
  if (ttfReady_) TTF_Quit();
}

const char* FontLibrary::FamilyName(engine::FontFace face) {
  return face == engine::FontFace::Mincho ? "IPAexMincho" : "IPAexGothic";
}

std::optional<std::string> FontLibrary::FindFontFile(const std::string& family) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return std::nullopt;
  std::optional<std::string> found;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
  // FcFontMatch expects both substitutions to have been applied to the pattern first.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
    // fontconfig always answers with something; only the family asked for will do.
    bool sameFamily = false;
    FcChar8* name = nullptr;
    // A font can carry several family names, for instance in different languages, so each is
    // compared, ignoring ASCII case.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
      if (Lower(reinterpret_cast<const char*>(name)) == Lower(family)) sameFamily = true;
    }
    FcChar8* file = nullptr;
    if (sameFamily && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      // Copied into a std::string because the characters belong to the match, which is destroyed
      // just below.
      found = reinterpret_cast<const char*>(file);
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return found;
}

void FontLibrary::Report(const std::string& problem) {
  // Later problems are dropped, neither stored nor logged.
  if (!problem_.empty()) return;
  problem_ = problem;
  engine::Log::Write(problem);
}

TTF_Font* FontLibrary::Face(engine::FontFace face, int pixelSize) {
  Loaded& loaded = faces_[Slot(face)];
  if (!ttfReady_) return nullptr;
  // A size of 0 becomes 1 and 5000 becomes 1024.
  pixelSize = std::clamp(pixelSize, 1, 1024);
  if (!loaded.tried) {
    // Set before the search, so a missing or unreadable font costs one attempt and later calls
    // return null straight away.
    loaded.tried = true;
    const std::string family = FamilyName(face);
    const auto file = FindFontFile(family);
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
  // Both sizes share one TTF_Font, so asking for another size also changes the pointer handed out
  // earlier. The library owns it; callers must not close it.
  if (loaded.pixelSize != pixelSize) {
    TTF_SetFontSize(loaded.font, pixelSize);
    loaded.pixelSize = pixelSize;
  }
  return loaded.font;
}

}  // namespace platform
