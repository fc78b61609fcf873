#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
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

  // The named clip; an unknown name is logged and gives no clip, so a source given it stays silent.
  engine::AudioClipRef Get(std::string_view name);
  bool Has(std::string_view name) const { return recipes_.contains(name); }
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, std::function<engine::AudioClipRef()>, std::less<>> recipes_;
  std::map<std::string, engine::AudioClipRef, std::less<>> made_;
};

}  // namespace content
