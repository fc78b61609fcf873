/*
 * Asks fontconfig for the file of a font family and accepts the answer only if it names that
 * family, ignoring case; otherwise the result is empty.
 */
#include "platform/FontFiles.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

std::string Lower(std::string text) {
  // std::tolower needs an unsigned char value; a negative char would be undefined behaviour.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

std::optional<std::string> FontFiles::Find(const std::string& family) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return std::nullopt;
  std::optional<std::string> found;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
    // fontconfig always answers with something; only the family asked for will do.
    bool sameFamily = false;
    FcChar8* name = nullptr;
    // A font can carry several family names, such as translated ones, so each is compared.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
      if (Lower(reinterpret_cast<const char*>(name)) == Lower(family)) sameFamily = true;
    }
    FcChar8* file = nullptr;
    if (sameFamily && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      // Copied into the result, because file points into match, which is destroyed next.
      found = reinterpret_cast<const char*>(file);
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return found;
}

}  // namespace platform
