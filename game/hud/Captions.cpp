/*
 * Each frame this gathers the captioned sources being heard into heard_, then writes one text and
 * one opacity per side into the slots. Listen refreshes or adds one entry per source and drops
 * expired ones; Show only reads that list, so it runs second. With captions off or a covering
 * panel active, the list is emptied and Show blanks the slots.
 */
#include "game/hud/Captions.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/hud/TextExt.h"
#include "game/progress/CrossScenesInformation.h"

namespace game {

Captions::Side Captions::SideOf(const engine::SceneObject& listener, engine::Vec3 point) {
  // Undoing the listener's rotation puts the offset in its own axes; only x and z count, so a
  // point straight overhead has no bearing.
  const engine::Vec3 local = glm::inverse(listener.Rotation()) * (point - listener.Position());
  if (std::abs(local.x) < 1e-4f && std::abs(local.z) < 1e-4f) return kAround;
  const float angle = glm::degrees(std::atan2(local.x, local.z));  // 0 ahead, 90 right
  if (std::abs(angle) <= 45) return kAhead;
  if (std::abs(angle) >= 135) return kBehind;
  return angle > 0 ? kRight : kLeft;
}

float Captions::Strength(const engine::AudioSource& source, float distance) {
  // The floor keeps the division finite when both distances are equal. With distances 2 and 10, a
  // source at 4 gives 1 - 2/8 = 0.75.
  const float span = std::max(source.maxDistance - source.minDistance, 1e-3f);
  return std::clamp(1 - (distance - source.minDistance) / span, 0.0f, 1.0f);
}

std::string Captions::Line(Side side, const std::string& caption) const {
  return engine::FillIn(lines[static_cast<std::size_t>(side)], caption);
}

void Captions::LateUpdate() {
  if (CrossScenesInformation::settings.captions && !Hidden()) {
    Listen();
  } else {
    heard_.clear();
  }
  Show();
}

void Captions::Listen() {
  const engine::AudioListener* listener = GetScene().FindComponent<engine::AudioListener>();
  const float now = engine::Time::time();
  for (engine::AudioSource* source : GetScene().FindComponents<engine::AudioSource>()) {
    if (source->caption.empty() || !(source->IsPlaying() || !source->OneShots().empty())) continue;
    Heard sound{source, source->caption, kAround, 1, now};
    if (listener && source->spatialBlend > 0.5f) {
      const engine::Vec3 at = source->Object().Position();
      sound.side = SideOf(listener->Object(), at);
      sound.strength = Strength(*source, glm::distance(at, listener->Object().Position()));
    }
    // Skipping leaves an earlier entry with its old time, so a sound that moves out of earshot
    // lingers and fades instead of vanishing.
    if (sound.strength < kFaintest) continue;
    const auto same =
        std::find_if(heard_.begin(), heard_.end(), [source](const Heard& h) { return h.source.Get() == source; });
    if (same != heard_.end()) {
      *same = sound;
    } else {
      heard_.push_back(sound);
    }
  }
  // Only a clip that ran out lingers; a loop that is not playing was stopped.
  std::erase_if(heard_, [now](const Heard& h) {
    return !h.source || !h.source->IsActiveAndEnabled() ||
           (h.source->loop && !h.source->IsPlaying() && h.source->OneShots().empty()) ||
           now - h.heardAt > kLingerSeconds;
  });
}

bool Captions::Hidden() const {
  return std::any_of(hiddenUnder.begin(), hiddenUnder.end(), [](const engine::Handle<engine::SceneObject>& panel) {
    return panel && panel->ActiveInHierarchy();
  });
}

void Captions::Show() {
  const float now = engine::Time::time();
  std::array<std::string, kSideCount> texts;
  std::array<float, kSideCount> alphas{};
  for (const Heard& sound : heard_) {
    std::string& text = texts[static_cast<std::size_t>(sound.side)];
    const std::string line = Line(sound.side, sound.caption);
    // A line already contained in this side's text is skipped, and its strength does not count
    // towards the opacity.
    if (text.find(line) != std::string::npos) continue;
    text += (text.empty() ? "" : "\n") + line;
    // Fading out over the moment it lingers.
    const float fade = 1 - std::clamp((now - sound.heardAt) / kLingerSeconds, 0.0f, 1.0f);
    float& alpha = alphas[static_cast<std::size_t>(sound.side)];
    // The strongest line sets the whole slot's opacity. Strength 0.8 heard 0.6 s ago has fade 0.5,
    // giving 0.8 * 0.675 = 0.54.
    alpha = std::max(alpha, sound.strength * (0.35f + 0.65f * fade));
  }
  for (std::size_t side = 0; side < slots.size(); ++side) {
    engine::Text* slot = slots[side].Get();
    if (!slot) continue;
    // A side with nothing heard gets empty text and zero opacity, which clears its previous
    // caption.
    slot->text = texts[side];
    TextExt::SetOpacity(*slot, alphas[side]);
  }
}

}  // namespace game
