/*
 * Creates scene objects at a local pose and hangs meshes, sprites and task markings on them, so
 * that prop builders can work in short calls. Child makes the object, InactiveChild and Piece go
 * through it, and Piece passes its mesh on to Show. Nothing is kept here between calls.
 */
#include "content/prefabs/PropParts.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "game/GameLayers.h"

namespace content {

engine::SceneObject& PropParts::Child(engine::SceneObject& parent, const std::string& name, engine::Vec3 local,
                                      engine::Vec3 euler) {
  // The child joins its parent's own scene, so callers need no Scene at hand.
  engine::SceneObject& child = parent.GetScene().CreateObject(name, &parent);
  child.SetLocalPosition(local);
  child.SetLocalEulerAngles(euler);
  return child;
}

engine::SceneObject& PropParts::InactiveChild(engine::SceneObject& parent, const std::string& name, engine::Vec3 local,
                                              engine::Vec3 euler) {
  engine::SceneObject& child = Child(parent, name, local, euler);
  // Only the new object is switched off; callers go on adding components and children to it
  // through the returned reference.
  child.SetActive(false);
  return child;
}

engine::Material PropParts::Lit(engine::TextureRef texture, engine::Color color) {
  engine::Material material;
  // The texture may be null: plain coloured parts such as the window tape pass nullptr and set
  // only the colour.
  material.texture = std::move(texture);
  material.color = color;
  return material;
}

engine::MeshRenderer& PropParts::Show(engine::SceneObject& object, engine::MeshRef mesh, engine::Material material) {
  return object.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
}

engine::SceneObject& PropParts::Piece(engine::SceneObject& parent, const std::string& name, engine::MeshRef mesh,
                                      engine::Material material, engine::Vec3 local, engine::Vec3 euler) {
  engine::SceneObject& piece = Child(parent, name, local, euler);
  Show(piece, std::move(mesh), std::move(material));
  return piece;
}

engine::SpriteRenderer& PropParts::Decal(engine::SceneObject& object, engine::SpriteRef sprite) {
  auto& renderer = object.AddComponent<engine::SpriteRenderer>();
  renderer.sprite = std::move(sprite);
  return renderer;
}

// Call it once per object: it adds a collider and an outline without looking for existing ones.
// Size and centre are in the object's own space, so the box turns with it.
void PropParts::MakeTaskObject(engine::SceneObject& object, engine::Vec3 colliderSize, engine::Vec3 colliderCentre,
                               bool solid) {
  object.SetLayer(game::GameLayers::kTask);
  auto& box = object.AddComponent<engine::BoxCollider>();
  box.size = colliderSize;
  box.center = colliderCentre;
  box.isTrigger = !solid;
  // A faint warm rim, so that a task can be found in the dark once the light falls on it.
  auto& outline = object.AddComponent<engine::Outline>();
  outline.frontColor = {1.0f, 0.82f, 0.4f, 0.85f};
  outline.width = 2.5f;
}

}  // namespace content
