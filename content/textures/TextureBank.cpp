/*
 * Ties each picture's name to the function that paints it, and paints only when asked. The
 * constructor just fills the recipe map; Get makes one picture at a time, while PaintAll makes
 * whatever is still missing in one go, from the disk cache first. Both put their results in the
 * same map, so a picture made by one is found by the other. Sprites are built on top of Get and
 * kept in a map of their own.
 */
#include "content/textures/TextureBank.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "content/textures/FigureTextures.h"
#include "content/textures/HudTextures.h"
#include "content/textures/PropTextures.h"
#include "content/textures/SchoolTextures.h"
#include "content/textures/TaskTextures.h"
#include "content/textures/TextureCache.h"
#include "engine/core/ContentFault.h"
#include "engine/core/ParallelFor.h"

namespace content {

TextureBank::TextureBank() {
  // Takes only painters without arguments; those that need one are added below through a lambda. A
  // name added twice keeps its first recipe, as emplace never overwrites.
  const auto add = [this](std::string name, engine::TextureRef (*make)()) { recipes_.emplace(std::move(name), make); };
  add("grafiti", &TaskTextures::Grafiti);
  add("faceDirt", &TaskTextures::FaceDirt);
  add("handDirt", &TaskTextures::HandDirt);
  for (int i = 0; i < TaskTextures::kHudaVariants; ++i) {
    // The index is captured by value because the recipe runs long after this loop has ended.
    recipes_.emplace("huda" + std::to_string(i), [i] { return TaskTextures::Huda(i); });
  }
  add("cursedHuda", &TaskTextures::CursedHuda);
  add("strawDoll", &TaskTextures::StrawDoll);
  add("lockerDoor", &TaskTextures::LockerDoor);
  add("lockerSteel", &TaskTextures::LockerSteel);
  add("crumpledPaper", &TaskTextures::CrumpledPaper);
  add("canWrap", &TaskTextures::CanWrap);
  add("snackBag", &TaskTextures::SnackBag);
  add("binSteel", &TaskTextures::BinSteel);
  add("glass", &PropTextures::Glass);
  add("crack", &PropTextures::Crack);
  add("windowCover", &PropTextures::WindowCover);
  add("handouts", &PropTextures::Handouts);
  add("spark", &PropTextures::Spark);
  add("uniform", &PropTextures::Uniform);
  add("exitDoor", &PropTextures::ExitDoor);
  for (int steps = 1; steps <= 3; ++steps) {
    recipes_.emplace("ring_" + std::to_string(steps), [steps] { return HudTextures::RingOutline(steps); });
  }
  add("progressRing", &HudTextures::ProgressRing);
  add("hand", &HudTextures::Hand);
  add("joystickPad", &HudTextures::JoystickPad);
  add("joystickKnob", &HudTextures::JoystickKnob);
  add("roundButton", &HudTextures::RoundButton);
  add("cog", &HudTextures::Cog);
  add("mapClosed", &HudTextures::MapClosed);
  add("mapOpen", &HudTextures::MapOpen);
  add("playerArrow", &HudTextures::PlayerArrow);
  add("taskRing", &HudTextures::TaskRing);
  add("truthMark", &HudTextures::TruthMark);
  add("eye", &HudTextures::Eye);
  add("blood", &HudTextures::Blood);
  add("scare", &HudTextures::Scare);
  add("coatCloth", &FigureTextures::CoatCloth);
  add("paleFace", &FigureTextures::PaleFace);
  add("girlFace", &FigureTextures::GirlFace);
  add("blankFace", &FigureTextures::BlankFace);
  add("greySkin", &FigureTextures::GreySkin);
  add("starvedTorso", &FigureTextures::StarvedTorso);
  add("hair", &FigureTextures::Hair);
  add("dressCloth", &FigureTextures::DressCloth);
  add("rope", &FigureTextures::Rope);
  for (std::string_view name : SchoolTextures::Names()) {
    // The key is a copy, but the lambda holds only a view, so the characters behind the name must
    // live as long as the recipe.
    recipes_.emplace(std::string(name), [name] { return SchoolTextures::Make(name); });
  }
}

// A recipe that returns null is remembered too and not run again, whereas an unknown name is not
// stored and is reported at each request.
engine::TextureRef TextureBank::Get(std::string_view name) {
  if (const auto made = made_.find(name); made != made_.end()) return made->second;
  const auto recipe = recipes_.find(name);
  if (recipe == recipes_.end()) {
    engine::ContentFault::Report("TextureBank", "no picture \"" + std::string(name) + "\"");
    return nullptr;
  }
  engine::TextureRef texture = recipe->second();
  if (texture) texture->releaseAfterUpload = true;
  made_.emplace(std::string(name), texture);
  return texture;
}

void TextureBank::PaintAll(const std::filesystem::path& cacheFolder) {
  // A later load of the scene finds every picture made, and reads the cache again for nothing.
  if (made_.size() == recipes_.size()) return;
  const TextureCache cache(cacheFolder);
  if (!cacheFolder.empty()) {
    for (auto& [name, texture] : cache.Load()) {
      // Skipping names without a recipe keeps the made pictures a subset of the recipes, which the
      // size comparison at the top relies on. A picture that Get has already handed out stays in
      // place, since emplace leaves it alone.
      if (recipes_.contains(name)) made_.emplace(name, std::move(texture));
    }
  }
  // Counted after the cache is read, so only fresh painting leads to a save: with 50 recipes and
  // 48 pictures from the cache, this is 48, and painting the other two makes the sizes differ.
  const std::size_t before = made_.size();
  // Each recipe paints from its own seeds into its own picture, so they may run side by side.
  engine::MakeMissingInParallel(recipes_, made_);
  // The pictures never change once made, so the renderer's copy may be the only one.
  for (auto& [name, texture] : made_) {
    if (texture) texture->releaseAfterUpload = true;
  }
  if (made_.size() == before) return;
  // Save replaces the whole file, so it is given the full map and not just the new pictures.
  if (!cacheFolder.empty()) cache.Save(made_);
#ifdef __GLIBC__
  // The painters' scratch pictures were freed in the helper threads' own heaps, which keep that memory
  // from the system until asked to give it back.
  malloc_trim(0);
#endif
}

// The scale is part of the key and compared exactly: one name at 100 and at 280 gives two sprites
// over one shared texture.
engine::SpriteRef TextureBank::Sprite(std::string_view name, float pixelsPerUnit) {
  const auto key = std::make_pair(std::string(name), pixelsPerUnit);
  if (const auto found = sprites_.find(key); found != sprites_.end()) return found->second;
  engine::TextureRef texture = Get(name);
  if (!texture) return nullptr;
  engine::SpriteRef sprite = engine::Sprite::FromTexture(std::move(texture), pixelsPerUnit);
  sprites_.emplace(key, sprite);
  return sprite;
}

// In the map's sorted order, including pictures not made yet.
std::vector<std::string> TextureBank::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, recipe] : recipes_) names.push_back(name);
  return names;
}

}  // namespace content
