#pragma once

#include <SDL_ttf.h>

#include <array>
#include <string>

#include "engine/ui/Text.h"

namespace platform {

// The two IPAex faces (their files from FontFiles): Mincho for story texts, Gothic for labels.
class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The face at a pixel size, or null when its font is missing (already reported once).
  TTF_Font* Face(engine::FontFace face, int pixelSize);
  // The first problem met, for the app's message: names the package that brings the fonts.
  const std::string& Problem() const { return problem_; }

  static const char* FamilyName(engine::FontFace face);

  static constexpr const char* kFontPackage = "fonts-ipaexfont";

 private:
  struct Loaded {
    TTF_Font* font = nullptr;
    int pixelSize = 0;
    bool tried = false;
  };
  void Report(const std::string& problem);

  std::array<Loaded, 2> faces_{};
  std::string problem_;
  bool ttfReady_ = false;
};

}  // namespace platform
