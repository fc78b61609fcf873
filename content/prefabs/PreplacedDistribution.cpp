/*
 * Builds one handout spot as a small tree: a posed root, a "handouts" child holding the cabinet,
 * the sheets, the task collider and outline, and a glint above them. Switching the root off last
 * hides the whole tree until something activates it.
 */
#include "content/prefabs/PreplacedDistribution.h"

#include "content/prefabs/PropMeshes.h"
#include "content/prefabs/PropParts.h"
#include "content/textures/TextureBank.h"
#include "engine/render/SpriteRenderer.h"

namespace content {

engine::SceneObject& PreplacedDistribution::Build(engine::Scene& scene, engine::SceneObject* parent,
                                                  engine::Vec3 position, float yaw, TextureBank& textures) {
  engine::SceneObject& root = scene.CreateObject("distribution", parent);
  root.SetPosition(position);
  root.SetEulerAngles({0, yaw, 0});
  constexpr engine::Vec3 kCabinet{0.6f, 0.75f, 0.45f};
  engine::SceneObject& handouts = PropParts::Child(root, "handouts");
  PropParts::Piece(handouts, "cabinet", PropMeshes::StandingBox(kCabinet),
                   PropParts::Lit(textures.Get("lockerSteel"), {0.75f, 0.7f, 0.6f, 1}));
  PropParts::Piece(handouts, "sheets", PropMeshes::StandingBox({0.24f, 0.06f, 0.34f}),
                   PropParts::Lit(textures.Get("handouts")), {0, kCabinet.y, 0});
  // The box is 0.7 by 0.95 by 0.55, and its centre at half its height, 0.475, rests it on the
  // floor. It therefore encloses the sheets, whose top is at 0.75 + 0.06 = 0.81.
  PropParts::MakeTaskObject(handouts, {kCabinet.x + 0.1f, kCabinet.y + 0.2f, kCabinet.z + 0.1f},
                            {0, (kCabinet.y + 0.2f) * 0.5f, 0});
  engine::SceneObject& spark = PropParts::Child(handouts, "spark", {0, kCabinet.y + 0.25f, 0});
  auto& glint = PropParts::Decal(spark, textures.Sprite("spark", 320));
  glint.billboard = true;
  glint.lit = false;
  root.SetActive(false);
  return root;
}

}  // namespace content
