/*
 * Checks how a height is turned into a storey, then how a map panel uses that storey to choose its
 * picture and name. The second test moves a camera, runs a few frames and compares the panel's
 * widgets with the plans and names it was given, both while the panel stays open and after it was
 * closed during a move.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/tasks/MapFloor.h"

namespace {

TEST(MapFloor, AHeightBelongsToTheStoreyWhoseFloorIsBelowIt) {
  // Storeys are 4 units high and the result is held within the three there are: 5.6 / 4 = 1.4
  // gives storey 1, -0.5 is raised to 0, and 41.6 / 4 = 10.4 is cut to 2.
  const struct {
    float height;
    int storey;
  } cases[] = {{1.6f, 0}, {3.99f, 0}, {4, 1}, {5.6f, 1}, {9.6f, 2}, {-0.5f, 0}, {41.6f, 2}};
  for (const auto& c : cases) EXPECT_EQ(game::MapFloor::StoreyAt(c.height, 3), c.storey) << c.height;
}

// The open map's picture and name follow the camera up and down the storeys; the closed map's do not.
TEST(MapFloor, TheOpenMapShowsAndNamesTheCamerasStorey) {
  engine::Runtime runtime;
  engine::SceneObject* camera = nullptr;
  engine::SceneObject* panel = nullptr;
  engine::Image* picture = nullptr;
  engine::Text* name = nullptr;
  std::vector<engine::SpriteRef> plans;
  for (int i = 0; i < 3; ++i) plans.push_back(engine::Sprite::FromTexture(std::make_shared<engine::Texture>()));
  runtime.Scenes().Register("Game", [&](engine::Scene& scene) {
    camera = &scene.CreateObject("MainCamera");
    panel = &scene.CreateObject("map");
    picture = &scene.CreateObject("picture", panel).AddComponent<engine::Image>();
    name = &scene.CreateObject("floorName", panel).AddComponent<engine::Text>();
    auto& floor = panel->AddComponent<game::MapFloor>();
    floor.playerCamera = camera;
    floor.picture = picture;
    floor.floorName = name;
    floor.floorPictures = plans;
    floor.floorNames = {"1F", "2F", "3F"};
  });
  runtime.LoadSceneNow("Game");

  const struct {
    float cameraY;
    int storey;
  } walk[] = {{1.6f, 0}, {9.6f, 2}, {5.6f, 1}, {1.6f, 0}};
  for (const auto& step : walk) {
    camera->SetPosition({3, step.cameraY, -2});
    runtime.RunFor(0.05f);
    EXPECT_EQ(picture->sprite, plans[static_cast<std::size_t>(step.storey)]) << step.cameraY;
    // Storey 2 gives '1' + 2 = '3', hence "3F"; this works for single digits only.
    EXPECT_EQ(name->text, std::string(1, static_cast<char>('1' + step.storey)) + "F") << step.cameraY;
  }

  // The name still reads "1F" from the walk's last step, so "2F" can only come from an update
  // after the move to 5.6.
  panel->SetActive(false);
  camera->SetPosition({3, 5.6f, -2});
  runtime.RunFor(0.05f);
  panel->SetActive(true);
  runtime.RunFor(0.05f);
  EXPECT_EQ(name->text, "2F") << "the map opened on another storey names it at once";
}

}  // namespace
