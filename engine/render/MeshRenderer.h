#pragma once

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

// Draws a mesh at its object's pose.
class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshRef meshRef, Material mat) : mesh(std::move(meshRef)), material(std::move(mat)) {}

  MeshRef mesh;
  Material material;
};

}  // namespace engine
