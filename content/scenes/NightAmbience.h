#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

// The night's bed of sound, the object "ambience": the building's room tone and the wind at the
// windows, looping under everything, and far-off creaks and drips from around the listener; from
// night to night the wind rises, the far sounds come more often, lower, and knocks and whispers join
// them. night counts from 0; the challenge mode counts as the last night.
void BuildNightAmbience(engine::Scene& scene, int night, engine::SceneObject& listener);

}  // namespace content
