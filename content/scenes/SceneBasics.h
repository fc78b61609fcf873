#pragma once

#include <string>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

namespace content {

// The camera every scene has: "Main Camera", with the audio listener.
engine::Camera& AddMainCamera(engine::Scene& scene, engine::Vec3 position = engine::Vec3(0, 1.6f, -6),
                              engine::Vec3 eulerAngles = engine::Vec3(0));
// An object `name` (under parent, or at the root) with a 2D audio source holding the SoundBank's clip.
engine::AudioSource& AddSound(engine::Scene& scene, const std::string& name, std::string_view clip,
                              engine::SceneObject* parent = nullptr, float volume = 1, bool loop = false);

}  // namespace content
