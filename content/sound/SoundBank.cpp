/*
 * Maps sound names to functions that synthesise them, and keeps each finished clip so that later
 * requests share it. The constructor fills the table of recipes; Get looks for a finished clip
 * first and runs the recipe on the calling thread if there is none. Prepare hands a batch of
 * copied recipes to a worker thread, and FinishPreparing joins it and moves its results into the
 * finished clips. Until that join, the batch's two maps belong to the worker, so the other methods
 * must go through FinishPreparing before touching them.
 */
#include "content/sound/SoundBank.h"

#include "content/sound/AmbienceSounds.h"
#include "content/sound/GameSounds.h"
#include "content/sound/MusicLoops.h"
#include "content/sound/ThreatSounds.h"
#include "content/sound/UiSounds.h"
#include "engine/core/ContentFault.h"
#include "engine/core/ParallelFor.h"
#include "engine/core/Threads.h"

namespace content {

SoundBank::SoundBank() {
  // The screens' sounds come first; every one after them is a night's.
  bool night = false;
  // The recipe captures the name and function pointer by value because it outlives this
  // constructor; `night` is read only during registration, so its place among the calls decides
  // the group.
  auto add = [this, &night](std::string name, Signal (*make)()) {
    if (night) nightNames_.push_back(name);
    recipes_.emplace(name, [name, make] { return make().ToClip(name); });
  };
  auto addVariant = [this, &night](std::string name, Signal (*make)(int), int variant) {
    if (night) nightNames_.push_back(name);
    recipes_.emplace(name, [name, make, variant] { return make(variant).ToClip(name); });
  };
  add("click", &UiSounds::Click);
  add("pageTurn", &UiSounds::PageTurn);
  add("start", &UiSounds::Start);
  add("piano", &UiSounds::Piano);
  add("crack", &UiSounds::Crack);
  add("titleMusic", &MusicLoops::Title);
  add("endingMusic", &MusicLoops::Ending);
  night = true;
  addVariant("footstep1", &GameSounds::Footstep, 0);
  addVariant("footstep2", &GameSounds::Footstep, 1);
  addVariant("wade1", &GameSounds::Wade, 0);
  addVariant("wade2", &GameSounds::Wade, 1);
  add("chime", &GameSounds::Chime);
  add("scare", &GameSounds::Scare);
  add("chaseMusic", &MusicLoops::Chase);
  add("heartbeat", &GameSounds::Heartbeat);
  add("doorCrack", &GameSounds::DoorCrack);
  add("whisper", &GameSounds::Whisper);
  add("hudaSE", &GameSounds::HudaSE);
  add("mapPage", &GameSounds::MapPage);
  add("walkStep", &ThreatSounds::WalkStep);
  add("runStep", &ThreatSounds::RunStep);
  add("strangeGuyKill", &ThreatSounds::StrangeGuyKill);
  add("girlKill", &ThreatSounds::GirlKill);
  add("skinnyVoice", &ThreatSounds::SkinnyVoice);
  add("hangedCreak", &ThreatSounds::HangedCreak);
  add("girlWarning", &ThreatSounds::GirlWarning);
  add("roomTone", &AmbienceSounds::RoomTone);
  add("wind", &AmbienceSounds::Wind);
  addVariant("creak1", &AmbienceSounds::Creak, 0);
  addVariant("creak2", &AmbienceSounds::Creak, 1);
  add("drip", &AmbienceSounds::Drip);
  add("distantKnock", &AmbienceSounds::DistantKnock);
}

// Destroying a joinable std::thread ends the program, and the worker still uses this object's
// maps.
SoundBank::~SoundBank() { FinishPreparing(); }

void SoundBank::Prepare(const std::vector<std::string>& names) {
  // Joins the previous batch first: assigning to a joinable std::thread would terminate, and made_
  // must be up to date for the check below.
  FinishPreparing();
  for (const std::string& name : names) {
    const auto recipe = recipes_.find(name);
    if (recipe != recipes_.end() && !made_.contains(name)) preparing_.emplace(name, recipe->second);
  }
  // Without threads each clip is made when it is first asked for.
  if (preparing_.empty() || !engine::kThreadsAvailable) {
    preparing_.clear();
    return;
  }
  worker_ = std::thread([this] { engine::MakeMissingInParallel(preparing_, prepared_); });
}

void SoundBank::FinishPreparing() {
  if (!worker_.joinable()) return;
  worker_.join();
  // Safe to read only after the join; merge keeps the clip already in made_ if a name is in both.
  made_.merge(prepared_);
  prepared_.clear();
  preparing_.clear();
}

engine::AudioClipRef SoundBank::Get(std::string_view name) {
  if (const auto made = made_.find(name); made != made_.end()) return made->second;
  // A miss waits for the whole batch, even if the name isn't in it.
  if (worker_.joinable()) {
    FinishPreparing();
    if (const auto made = made_.find(name); made != made_.end()) return made->second;
  }
  const auto recipe = recipes_.find(name);
  if (recipe == recipes_.end()) {
    engine::ContentFault::Report("SoundBank", "no sound \"" + std::string(name) + "\"");
    return nullptr;
  }
  engine::AudioClipRef clip = recipe->second();
  made_.emplace(std::string(name), clip);
  return clip;
}

std::vector<std::string> SoundBank::Names() const {
  std::vector<std::string> names;
  // Map order, so the names come out sorted rather than as registered.
  for (const auto& [name, recipe] : recipes_) names.push_back(name);
  return names;
}

}  // namespace content
