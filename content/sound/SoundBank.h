#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/runtime/RuntimeService.h"

namespace content {

// Every sound of the game, synthesised in code and picked by name:
//   auto& sounds = scene.GetRuntime().Service<content::SoundBank>();
//   source.clip = sounds.Get("click");
// A clip is made the first time it is asked for and then shared; the same name always gives the same
// samples. Names:
//   screens: "click", "pageTurn", "start", "piano", "crack", "titleMusic", "endingMusic" (loops)
//   game:    "footstep1", "footstep2" (hard floor), "wade1", "wade2" (water), "chime" (task done),
//            "scare" (sting), "chaseMusic" (loop), "heartbeat", "doorCrack" (door or window),
//            "whisper", "hudaSE" (paper tearing), "mapPage" (the map's page turn)
//   threats: "walkStep", "runStep" (a pursuer's footsteps, loops), "strangeGuyKill", "girlKill",
//            "skinnyVoice" (the kills), "hangedCreak" (the rope, loops), "girlWarning" (she comes)
//   night:   "roomTone", "wind" (loops), "creak1", "creak2", "drip", "distantKnock" (far off)
class SoundBank : public engine::RuntimeService {
 public:
  SoundBank();
  ~SoundBank() override;
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;

  // The named clip; an unknown name is logged and gives no clip, so a source given it stays silent.
  engine::AudioClipRef Get(std::string_view name);
  bool Has(std::string_view name) const { return recipes_.contains(name); }
  std::vector<std::string> Names() const;
  // The clips a night plays (the game's, the threats' and the night's groups above).
  const std::vector<std::string>& NightNames() const { return nightNames_; }
  // Starts making these clips side by side on threads of their own (a launch does, while its window
  // opens), so that the scene built next finds them made; Get waits for them when they are not yet.
  // Unknown names are left out.
  void Prepare(const std::vector<std::string>& names);

 private:
  using Recipes = std::map<std::string, std::function<engine::AudioClipRef()>, std::less<>>;
  using Clips = std::map<std::string, engine::AudioClipRef, std::less<>>;
  // Waits for a preparation under way and takes what it made.
  void FinishPreparing();

  Recipes recipes_;
  std::vector<std::string> nightNames_;
  Clips made_;
  // What the preparing thread makes and writes; the main thread reads them once it has joined it.
  Recipes preparing_;
  Clips prepared_;
  std::thread worker_;
};

}  // namespace content
