#include "content/school/SchoolMaterials.h"

namespace content {

engine::Material SchoolMaterial(SchoolSurface surface) {
  engine::Material m;
  switch (surface) {
    case SchoolSurface::Floor:
      m.color = {0.52f, 0.47f, 0.40f, 1};
      m.specular = 0.25f;
      break;  // worn linoleum
    case SchoolSurface::Wall:
      m.color = {0.78f, 0.76f, 0.70f, 1};
      m.specular = 0.05f;
      break;  // plaster
    case SchoolSurface::Ceiling:
      m.color = {0.80f, 0.80f, 0.77f, 1};
      m.specular = 0.02f;
      break;
    case SchoolSurface::Roof:
      m.color = {0.32f, 0.32f, 0.33f, 1};
      break;
    case SchoolSurface::Stairs:
      m.color = {0.55f, 0.54f, 0.50f, 1};
      m.specular = 0.15f;
      break;  // concrete treads
    case SchoolSurface::Glass:
      m.color = {0.55f, 0.65f, 0.72f, 0.22f};
      m.transparent = true;
      m.doubleSided = true;
      m.specular = 0.8f;
      break;
    case SchoolSurface::Door:
      m.color = {0.45f, 0.32f, 0.21f, 1};
      m.specular = 0.2f;
      break;  // varnished wood
    case SchoolSurface::Frame:
      m.color = {0.60f, 0.62f, 0.63f, 1};
      m.specular = 0.5f;
      break;  // aluminium
    case SchoolSurface::Ground:
      m.color = {0.16f, 0.18f, 0.14f, 1};
      m.specular = 0.0f;
      break;
  }
  return m;
}

engine::Material ExitDoorMaterial() {
  engine::Material m;
  m.color = {0.30f, 0.36f, 0.33f, 1};  // painted steel
  m.specular = 0.4f;
  return m;
}

engine::Material TrapGoalMaterial() {
  engine::Material m;
  m.color = {0.9f, 0.88f, 0.8f, 0.5f};
  m.emission = {0.55f, 0.5f, 0.38f, 1};
  m.transparent = true;
  return m;
}

engine::Material FloodMaterial() {
  engine::Material m;
  m.color = {0.22f, 0.01f, 0.02f, 0.92f};
  m.transparent = true;
  m.doubleSided = true;
  m.specular = 0.9f;
  return m;
}

}  // namespace content
