#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/files/PlayerFiles.h"

// The page's download and file picker. A picked file's text waits here until the next frame hands it
// on, so the game sees it inside a frame as it sees every other input.
class BrowserPlayerFiles : public engine::PlayerFiles {
 public:
  void Offer(const std::string& fileName, const std::string& text) override;
  void Pick(std::function<void(const std::string& text)> picked) override;

  // The page read the file the player picked.
  void Picked(std::string text) { pickedText_ = std::move(text); }
  // Hands a picked file's text to whoever asked for it; at each frame's start.
  void Deliver();

 private:
  std::function<void(const std::string&)> picked_;
  std::optional<std::string> pickedText_;
};
