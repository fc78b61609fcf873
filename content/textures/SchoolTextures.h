#pragma once

#include <string_view>
#include <vector>

#include "engine/render/Texture.h"

namespace content {

// The school's own pictures: an old school building left in the dark. The tiling ones cover one UV unit
// (two metres on the school's surfaces) and wrap without a seam.
class SchoolTextures {
 public:
  // Off-white plaster gone grey: blotches, water marks running down, a few scuffs.
  static engine::TextureRef Plaster();
  // The painted lower band of the corridor and classroom walls, kicked and grimy toward the floor;
  // it covers two metres along and the band's height up, with v 0 at the floor.
  static engine::TextureRef Wainscot();
  // Worn floorboards along u with dirt in the seams and a dull trodden lane.
  static engine::TextureRef Floor();
  // Poured concrete, stained, for the stairs' landings and treads.
  static engine::TextureRef Concrete();
  // One stair tread seen from above, v running toward its nosing: a worn, pale edge strip.
  static engine::TextureRef StairTread();
  // Half-metre ceiling tiles with water damage.
  static engine::TextureRef CeilingTiles();
  // Dark varnished wood for the door trims.
  static engine::TextureRef DoorWood();
  // A sliding classroom door leaf: wooden panels with a small window high up, the whole leaf.
  static engine::TextureRef SlidingDoor();
  // Dull aluminium for the window frames.
  static engine::TextureRef Aluminium();
  // Pale plywood of the pupils' desks and chairs, scratched.
  static engine::TextureRef DeskWood();
  // Painted steel gone dull, for desk legs, lockers' bodies and the teacher's desk.
  static engine::TextureRef Steel();
  // A green chalkboard with half-wiped writing, its frame and chalk tray, the whole board.
  static engine::TextureRef Blackboard();
  // A cork notice board with curling handouts pinned to it, the whole board.
  static engine::TextureRef NoticeBoard();
  // The shoe lockers' front: a grid of open cubbies, a few with shoes left in.
  static engine::TextureRef ShoeLockers();
  // A red fire extinguisher box's front with its white label.
  static engine::TextureRef ExtinguisherBox();

  // The names the texture bank knows them by.
  static const std::vector<std::string_view>& Names();
  static engine::TextureRef Make(std::string_view name);
};

}  // namespace content
