/*
 * Turns the school's shared, once-built geometry into objects of one scene. BuildSchool asks for
 * the background preparation first, then creates the root and hangs the drawn meshes, dressing,
 * colliders, exit door and markers under it, and finally hands the navigation mesh to the scene's
 * navigation world. The meshes from SchoolAssets outlive the scene, so each load makes new objects
 * around the same data. SchoolObjects carries plain pointers into the scene that was passed in, so
 * they are of use only while its objects exist.
 */
#include "content/school/SchoolBuilder.h"

#include <memory>
#include <string>

#include "content/school/SchoolAssets.h"
#include "content/school/SchoolDressing.h"
#include "content/school/SchoolMaterials.h"
#include "content/school/SchoolPreparation.h"
#include "content/school/ShapeSink.h"
#include "content/textures/TextureBank.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/runtime/AppFolders.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::Vec3;

// Storey 1 gives "floor1"; the trap field's storey has a name of its own instead of a number.
// Drawn pieces and furniture colliders are both grouped by this name, so changing it renames both.
std::string StoreyName(int storey) {
  return storey == SchoolMap::kTrapFieldFloor ? "trapField" : "floor" + std::to_string(storey);
}

// The anchor's position and yaw are set relative to the parent, so they match the map's
// coordinates only while the parents stay untransformed.
SceneObject& Marker(engine::Scene& scene, SceneObject& parent, const Anchor& anchor) {
  SceneObject& marker = scene.CreateObject(anchor.name, &parent);
  marker.SetLocalPosition(anchor.position);
  marker.SetLocalEulerAngles({0, anchor.yaw, 0});
  return marker;
}

// Keeps the order of the anchors, so an index into the result is also an index into the map's
// list; an empty list gives an empty result.
std::vector<SceneObject*> Markers(engine::Scene& scene, SceneObject& parent, const std::vector<Anchor>& anchors) {
  std::vector<SceneObject*> markers;
  for (const Anchor& anchor : anchors) markers.push_back(&Marker(scene, parent, anchor));
  return markers;
}

// A box standing on its object's origin, as a drawn mesh.
engine::MeshRef StandingBox(const Vec3& size) {
  ShapeSink sink;
  // Centred in x and z but rising from y = 0: a size of (2, 3, 4) spans -1 to 1, 0 to 3 and -2 to
  // 2.
  sink.Box(0, SchoolSurface::Frame, {-size.x / 2, 0, -size.z / 2}, {size.x / 2, size.y, size.z / 2});
  auto mesh = std::make_shared<engine::Mesh>();
  MeshBuilder builder(*mesh);
  for (const Shape& shape : sink.Shapes()) builder.Quad(shape.corners, shape.facing);
  return mesh;
}

// Fills in every marker pointer of `objects`; root and goal are set by BuildSchool itself.
void BuildMarkers(engine::Scene& scene, SceneObject& root, const SchoolMap& map, SchoolObjects& objects) {
  SceneObject& markers = scene.CreateObject("markers", &root);
  objects.playerStart = &Marker(scene, markers, map.playerStart);
  objects.crackedWindow = &Marker(scene, markers, map.crackedWindow);
  objects.newWindow = &Marker(scene, markers, map.newWindow);
  objects.storyPointLeft = &Marker(scene, markers, map.storyPointLeft);
  objects.storyPointBack = &Marker(scene, markers, map.storyPointBack);
  objects.strangeGuyWait = &Marker(scene, markers, map.strangeGuyWait);
  objects.lockerPlace = &Marker(scene, markers, map.lockerPlace);
  objects.trashPlace = &Marker(scene, markers, map.trashPlace);
  objects.trapfield = &Marker(scene, markers, map.trapfield);
  objects.strangeGuySpots = Markers(scene, scene.CreateObject("strangeGuySpots", &markers), map.strangeGuySpots);
  objects.distributionPoints = Markers(scene, scene.CreateObject("distributionPoints", &markers), map.distributions);

  SceneObject& trapGoal = Marker(scene, markers, map.trapGoal);
  auto& collider = trapGoal.AddComponent<engine::BoxCollider>();
  collider.size = map.trapGoalSize;
  // Lifted by half its height so that the collider covers the same space as the drawn box, whose
  // origin is at its foot: a height of 3 puts the centre at 1.5.
  collider.center = {0, map.trapGoalSize.y / 2, 0};
  trapGoal.AddComponent<engine::MeshRenderer>(StandingBox(map.trapGoalSize), TrapGoalMaterial());
  objects.trapGoal = &trapGoal;

  objects.navKeys = &scene.CreateObject("nav_keys", &root);
  // The returned list is dropped, as the patrol points are reached as children of navKeys.
  Markers(scene, *objects.navKeys, map.navKeys);
}

}  // namespace

SchoolObjects BuildSchool(engine::Scene& scene) {
  // The colliders' shapes and the map picture go on being made while the rest of the scene is built.
  scene.GetRuntime().Service<SchoolPreparation>();
  const SchoolMap& map = SchoolMap::Standard();
  const SchoolGeometry& geometry = SchoolAssets::Geometry();
  SchoolObjects objects;
  SceneObject& root = scene.CreateObject("school");
  objects.root = &root;
  auto& textures = scene.GetRuntime().Service<TextureBank>();

  for (const SchoolPiece& piece : geometry.pieces) {
    const std::string storey = StoreyName(piece.storey);
    // The first piece of a storey creates its group and later ones find it again by name, so the
    // pieces may come in any order.
    SceneObject* parent = root.Find(storey);
    if (!parent) parent = &scene.CreateObject(storey, &root);
    scene.CreateObject(std::string(SurfaceName(piece.surface)), parent)
        .AddComponent<engine::MeshRenderer>(piece.mesh, SchoolMaterial(piece.surface, textures));
  }

  BuildSchoolDressing(scene, root, textures);

  auto& colliders = scene.CreateObject("colliders", &root).AddComponent<engine::MeshCollider>();
  colliders.sharedMesh = geometry.colliders;
  colliders.isStatic = true;
  // Sharing the shape between loads relies on the geometry staying the same for the whole process,
  // as SchoolAssets keeps it.
  colliders.shareShapeAcrossLoads = true;
  SceneObject& furniture = scene.CreateObject("furniture", &root);
  for (const FurnitureSolid& solid : geometry.furniture) {
    auto& boxes = scene.CreateObject(StoreyName(solid.storey), &furniture).AddComponent<engine::MeshCollider>();
    boxes.sharedMesh = solid.mesh;
    boxes.isStatic = true;
    boxes.shareShapeAcrossLoads = true;
  }

  SceneObject& exitDoor = scene.CreateObject("exitDoor", &root);
  exitDoor.SetLocalPosition(map.goal.position);
  exitDoor.SetLocalEulerAngles({0, map.goal.yaw, 0});
  exitDoor.AddComponent<engine::MeshRenderer>(geometry.exitDoor, ExitDoorMaterial());
  // The pointer is to the outline component rather than to the door, so the highlight can be
  // switched without hiding the door's mesh.
  objects.goal = &exitDoor.AddComponent<engine::Outline>();
  objects.goal->SetEnabled(false);

  BuildMarkers(scene, root, map, objects);

  const auto* folders = scene.GetRuntime().FindService<engine::AppFolders>();
  // Without an AppFolders service the path is empty, and NavMesh then builds the mesh without
  // using a cache.
  scene.System<engine::NavMeshWorld>().SetNavMesh(SchoolAssets::NavMesh(folders ? folders->cacheFolder : ""));
  return objects;
}

// Separate from BuildSchool, and placed under the parent the caller gives. The whole object is
// inactive, so it has to be activated before the flood shows.
SceneObject& BuildBloodFlood(engine::Scene& scene, SceneObject* parent) {
  SceneObject& flood = scene.CreateObject("bloodFlood", parent);
  flood.AddComponent<engine::MeshRenderer>(SchoolAssets::Geometry().flood, FloodMaterial());
  flood.SetActive(false);
  return flood;
}

}  // namespace content
