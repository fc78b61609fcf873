#pragma once

#include <string>
#include <vector>

#include "content/school/SchoolFurniture.h"
#include "engine/render/Mesh.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

class TextureBank;

// What is drawn over the school's bare shell, per storey and picture: the furniture, the painted lower
// band of the walls and the stairs' steps laid over their ramps. None of it is solid: the furniture's
// colliders and obstacles are plain boxes made with the school's geometry.
struct DressingPiece {
  int storey = 0;
  std::string texture;  // its name in the texture bank
  engine::MeshRef mesh;
};

class SchoolDressing {
 public:
  static constexpr float kWainscotHeight = 0.85f;
  static constexpr int kStepsPerFlight = 12;

  static std::vector<DressingPiece> Build(const SchoolMap& map, const std::vector<FurniturePiece>& furniture);
  // The standard school's, made once per process.
  static const std::vector<DressingPiece>& Standard();
};

// The dressing under the school's root, in "dressing/<storey>/<picture>".
void BuildSchoolDressing(engine::Scene& scene, engine::SceneObject& root, TextureBank& textures);

}  // namespace content
