/*
 * Creates objects with their camera or sound components attached and returns the component, so
 * that the caller can go on adjusting it.
 */
#include "content/scenes/SceneBasics.h"

#include "content/sound/SoundBank.h"
#include "engine/audio/AudioListener.h"
#include "engine/runtime/Runtime.h"

namespace content {

engine::Camera& AddMainCamera(engine::Scene& scene, engine::Vec3 position, engine::Vec3 eulerAngles) {
  engine::SceneObject& object = scene.CreateObject("Main Camera");
  object.SetPosition(position);
  object.SetEulerAngles(eulerAngles);
  object.AddComponent<engine::AudioListener>();
  return object.AddComponent<engine::Camera>();
}

engine::AudioSource& AddSound(engine::Scene& scene, const std::string& name, std::string_view clip,
                              engine::SceneObject* parent, float volume, bool loop) {
  auto& source = scene.CreateObject(name, parent).AddComponent<engine::AudioSource>();
  // The clip is looked up by its SoundBank name, which may differ from the object's name.
  // playOnAwake is left alone; BuildNightAmbience sets it for its loops.
  source.clip = scene.GetRuntime().Service<SoundBank>().Get(clip);
  source.volume = volume;
  source.loop = loop;
  return source;
}

}  // namespace content
