#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class MeshRenderer;
class SpriteRenderer;
}  // namespace engine

namespace content {

// The few steps every prop builder repeats: children at a pose, meshes and decals on them, and the task
// layer with its collider and highlight.
class PropParts {
 public:
  static engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name,
                                    engine::Vec3 local = engine::Vec3(0), engine::Vec3 euler = engine::Vec3(0));
  static engine::SceneObject& InactiveChild(engine::SceneObject& parent, const std::string& name,
                                            engine::Vec3 local = engine::Vec3(0), engine::Vec3 euler = engine::Vec3(0));
  // A surface lit by the player's light; white takes the texture's own colours.
  static engine::Material Lit(engine::TextureRef texture, engine::Color color = engine::Color::White());
  static engine::MeshRenderer& Show(engine::SceneObject& object, engine::MeshRef mesh, engine::Material material);
  // A child carrying only a mesh.
  static engine::SceneObject& Piece(engine::SceneObject& parent, const std::string& name, engine::MeshRef mesh,
                                    engine::Material material, engine::Vec3 local = engine::Vec3(0),
                                    engine::Vec3 euler = engine::Vec3(0));
  static engine::SpriteRenderer& Decal(engine::SceneObject& object, engine::SpriteRef sprite);
  // Puts the object on the task layer with a box collider and a lit highlight: a task object. A task
  // that is not solid is still seen by the hand's reach (rays hit triggers) but never blocks a walker.
  static void MakeTaskObject(engine::SceneObject& object, engine::Vec3 colliderSize,
                             engine::Vec3 colliderCentre = engine::Vec3(0), bool solid = true);
};

}  // namespace content
