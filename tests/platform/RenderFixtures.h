#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace platformtest {

// A quad wound clockwise as seen from its front, the side that `right` x `up` turns away from.
engine::Mesh Quad(const engine::Vec3& center, const engine::Vec3& right, const engine::Vec3& up, engine::Vec2 size);
engine::MeshRef Box(engine::Vec3 size);
// Grainy, stained plaster or linoleum.
engine::TextureRef WornTexture(engine::Color base, unsigned seed);

// A dark corridor 3 wide, 3 high and 20 long seen from its start at eye height, lit only by the
// flashlight on the camera ("player/MainCamera"); a box ("task") stands 4 ahead, a little left.
void BuildCorridor(engine::Scene& scene);
// A plain wall 3 ahead of the camera, filling the view: shows the flashlight's cone alone.
void BuildWallAhead(engine::Scene& scene);
// The corridor flooded with blood up to 0.5 ("flood", a liquid surface).
void BuildFloodedCorridor(engine::Scene& scene);
// A dark wall ("wall") 27 ahead, out of the flashlight's reach, and behind it a glowing box ("glow").
void BuildDarkHall(engine::Scene& scene);
// A canvas over the corridor: a heading ("heading") at the top left and a progress ring ("ring",
// radial fill 0.25) right of the centre.
void BuildHud(engine::Scene& scene);

}  // namespace platformtest
