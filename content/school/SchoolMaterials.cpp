/*
 * Builds the render materials for the school's surfaces, its dressing and a few special objects.
 * Each function starts from a default engine::Material and sets just the fields that differ, so
 * whatever it leaves alone keeps the engine's default. Pictures are looked up by name in the
 * texture bank passed in; the exit door, the goal and the flood are plain colours and need no
 * bank.
 */
#include "content/school/SchoolMaterials.h"

#include "content/textures/TextureBank.h"

namespace content {

// The switch has no default case: a surface added to the enum comes out as a plain default
// material until it gets a case here.
engine::Material SchoolMaterial(SchoolSurface surface, TextureBank& textures) {
  engine::Material m;
  switch (surface) {
    case SchoolSurface::Floor:
      m.texture = textures.Get("schoolFloor");
      m.color = {0.95f, 0.92f, 0.88f, 1};
      m.specular = 0.3f;
      break;  // old varnished boards
    case SchoolSurface::Wall:
      m.texture = textures.Get("schoolPlaster");
      m.specular = 0.05f;
      break;
    case SchoolSurface::Ceiling:
      m.texture = textures.Get("schoolCeiling");
      m.specular = 0.02f;
      break;
    case SchoolSurface::Roof:
      m.color = {0.32f, 0.32f, 0.33f, 1};
      break;
    case SchoolSurface::Stairs:
      m.texture = textures.Get("schoolConcrete");
      m.specular = 0.15f;
      break;  // landings; the treads are drawn over the ramps
    case SchoolSurface::Glass:
      // The low alpha works together with the transparent flag; double-sided lets one pane show
      // from indoors and outdoors.
      m.color = {0.55f, 0.65f, 0.72f, 0.22f};
      m.transparent = true;
      m.doubleSided = true;
      m.specular = 0.8f;
      break;
    case SchoolSurface::Door:
      m.texture = textures.Get("schoolDoorWood");
      m.specular = 0.2f;
      break;  // the doorways' trims and reveals
    case SchoolSurface::Frame:
      m.texture = textures.Get("schoolAluminium");
      m.specular = 0.5f;
      break;
    case SchoolSurface::Ground:
      m.color = {0.16f, 0.18f, 0.14f, 1};
      m.specular = 0.0f;
      break;
  }
  return m;
}

// Later lines override earlier ones: schoolSteel starts at specular 0.15, turns double-sided and
// ends at 0.4, while a name without a line of its own stays at 0.15.
engine::Material DressingMaterial(std::string_view texture, TextureBank& textures) {
  engine::Material m;
  m.texture = textures.Get(texture);
  m.specular = 0.15f;
  // Legs and chair backs are single strips and thin boards, seen from either side.
  if (texture == "schoolSteel" || texture == "schoolDeskWood") m.doubleSided = true;
  if (texture == "schoolSteel" || texture == "lockerDoor") m.specular = 0.4f;
  if (texture == "schoolBlackboard") m.specular = 0.05f;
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
  // Double-sided, so the surface also shows from below.
  m.doubleSided = true;
  m.specular = 0.9f;
  m.liquid = true;
  return m;
}

}  // namespace content
