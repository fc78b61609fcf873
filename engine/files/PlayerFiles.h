#pragma once

#include <functional>
#include <string>

#include "engine/runtime/RuntimeService.h"

namespace engine {

// Files the player carries out of the game and brings in: in a browser, a download and a file picker.
// Only a platform that has them sets one; where none is set (the desktop, whose command line does the
// same, and headless runs) the controls that use it stay hidden.
class PlayerFiles : public RuntimeService {
 public:
  // Hands the text to the player as a file of that name.
  virtual void Offer(const std::string& fileName, const std::string& text) = 0;
  // Asks the player for a file; its text reaches picked later, on the main thread. Nothing is called when
  // the player closes the picker without a file.
  virtual void Pick(std::function<void(const std::string& text)> picked) = 0;
};

}  // namespace engine
