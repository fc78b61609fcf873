#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/runtime/RuntimeService.h"

namespace content {

// Every picture of the game scene, painted the first time it is asked for and then shared by all scenes
// of the process, so that reloading the scene (every night, every retry) paints nothing again. The
// pictures give up their pixels once the renderer has them (releaseAfterUpload), so a renderer must
// outlive the bank's use of them:
//   auto& textures = scene.GetRuntime().Service<content::TextureBank>();
//   renderer.sprite = textures.Sprite("grafiti", 280);
// Names: the tasks' "grafiti", "faceDirt", "handDirt", "huda0".."huda3", "cursedHuda", "strawDoll",
// "lockerDoor", "lockerSteel", "crumpledPaper", "canWrap", "snackBag", "binSteel"; the props' "glass",
// "crack", "windowCover", "handouts", "spark", "uniform", "exitDoor"; the overlay's "ring_1".."ring_3",
// "progressRing", "hand", "joystickPad", "joystickKnob", "roundButton", "cog", "mapClosed", "mapOpen",
// "playerArrow", "taskRing", "truthMark", "eye", "blood", "scare"; the threats' "coatCloth", "paleFace",
// "girlFace", "blankFace", "greySkin", "starvedTorso", "hair", "dressCloth", "rope"; the school's own, named in
// SchoolTextures.
class TextureBank : public engine::RuntimeService {
 public:
  TextureBank();

  // The named texture; an unknown name is logged and gives none.
  engine::TextureRef Get(std::string_view name);
  // Makes every picture not made yet: from the cache in cacheFolder when it holds this build's
  // pictures, else painted on all the processor's cores at once and then stored there (an empty
  // folder: no cache). The game scene asks for nearly all of them on its first load.
  void PaintAll(const std::filesystem::path& cacheFolder = {});
  // The whole named texture as a sprite of the given size: pixels per world unit.
  engine::SpriteRef Sprite(std::string_view name, float pixelsPerUnit = 100);
  bool Has(std::string_view name) const { return recipes_.contains(name); }
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, std::function<engine::TextureRef()>, std::less<>> recipes_;
  std::map<std::string, engine::TextureRef, std::less<>> made_;
  std::map<std::pair<std::string, float>, engine::SpriteRef> sprites_;
};

}  // namespace content
