#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"

namespace {

using engine::Component;
using engine::Runtime;
using engine::Scene;
using engine::SceneObject;

struct Marker : Component {
  std::string tag;
};
struct LoudMarker : Marker {};
struct Other : Component {};

std::vector<std::string> Tags(std::vector<Marker*> markers) {
  std::vector<std::string> tags;
  for (const Marker* marker : markers) tags.push_back(marker->tag);
  return tags;
}

// A scene of markers: a0, a1 under the object "a"; b0; c0 beside an Other on "c"; d0, a LoudMarker.
class LiveComponentsTest : public ::testing::Test {
 protected:
  Runtime runtime;

  Scene& Load() {
    runtime.Scenes().Register("Fixture", [](Scene& scene) {
      auto& a = scene.CreateObject("a");
      Add(scene.CreateObject("a0", &a), "a0");
      Add(scene.CreateObject("a1", &a), "a1");
      Add(scene.CreateObject("b"), "b0");
      auto& c = scene.CreateObject("c");
      c.AddComponent<Other>();
      Add(c, "c0");
      scene.CreateObject("d").AddComponent<LoudMarker>().tag = "d0";
    });
    runtime.LoadSceneNow("Fixture");
    return *runtime.ActiveScene();
  }
  static Marker& Add(SceneObject& object, const std::string& tag) {
    Marker& marker = object.AddComponent<Marker>();
    marker.tag = tag;
    return marker;
  }
  static Marker& MarkerOf(Scene& scene, const char* path) { return *scene.Find(path)->GetComponent<Marker>(); }
  // What a scan of every component finds enabled and active, in creation order.
  static std::vector<std::string> ScannedTags(Scene& scene) {
    std::vector<Marker*> found;
    for (Marker* marker : scene.FindComponents<Marker>(true)) {
      if (marker->IsActiveAndEnabled()) found.push_back(marker);
    }
    return Tags(found);
  }
  static std::vector<std::string> LiveTags(Scene& scene) {
    std::vector<Marker*> live;
    scene.Live<Marker>().ForEach([&](Marker& marker) { live.push_back(&marker); });
    return Tags(live);
  }
};

// The list always holds what a scan of the scene finds active and enabled, in the same order.
TEST_F(LiveComponentsTest, HoldsWhatAScanFindsThroughEveryKindOfChange) {
  Scene& scene = Load();
  struct Change {
    const char* what;
    std::function<void(Scene&)> apply;
  };
  const std::vector<Change> changes{
      {"made once the scene runs", [](Scene&) {}},
      {"a marker disabled", [](Scene& s) { MarkerOf(s, "b").SetEnabled(false); }},
      {"a parent deactivated", [](Scene& s) { s.Find("a")->SetActive(false); }},
      {"a marker disabled under an inactive parent", [](Scene& s) { MarkerOf(s, "a/a1").SetEnabled(false); }},
      {"the parent activated again", [](Scene& s) { s.Find("a")->SetActive(true); }},
      {"an early marker enabled again goes back in its place", [](Scene& s) { MarkerOf(s, "b").SetEnabled(true); }},
      {"a marker added", [](Scene& s) { Add(s.CreateObject("e"), "e0"); }},
      {"an object destroyed, at the end of the frame", [](Scene& s) { s.Destroy(*s.Find("c")); }},
      {"a marker destroyed alone", [](Scene& s) { s.Destroy(MarkerOf(s, "b")); }},
      {"a subclass disabled", [](Scene& s) { MarkerOf(s, "d").SetEnabled(false); }},
      {"a marker moved under an inactive parent",
       [](Scene& s) {
         s.Find("a")->SetActive(false);
         s.Find("e")->SetParent(s.Find("a"));
       }},
  };
  for (const Change& change : changes) {
    change.apply(scene);
    runtime.Step(1.0f / 60.0f);
    EXPECT_EQ(LiveTags(scene), ScannedTags(scene)) << change.what;
    EXPECT_EQ(Tags(scene.FindComponents<Marker>()), ScannedTags(scene)) << change.what;
  }
  EXPECT_EQ(LiveTags(scene), (std::vector<std::string>{})) << "everything is off by the end";
  EXPECT_EQ(scene.Live<Other>().First(), nullptr) << "the Other went with its object";
}

// A builder finds what it has added before any Awake has run, as a scan would; not what it has switched off.
TEST_F(LiveComponentsTest, ABuilderFindsWhatItAddedBeforeItWakes) {
  std::vector<std::string> seenWhileBuilding;
  runtime.Scenes().Register("Fixture", [&](Scene& scene) {
    Add(scene.CreateObject("a"), "a0");
    auto& hidden = scene.CreateObject("b");
    hidden.SetActive(false);
    Add(hidden, "b0");
    Add(scene.CreateObject("c"), "c0").SetEnabled(false);
    Add(scene.CreateObject("d", &hidden), "d0");
    seenWhileBuilding = Tags(scene.FindComponents<Marker>());
    Add(scene.CreateObject("e"), "e0");
  });
  runtime.LoadSceneNow("Fixture");
  EXPECT_EQ(seenWhileBuilding, (std::vector<std::string>{"a0"}));
  EXPECT_EQ(LiveTags(*runtime.ActiveScene()), (std::vector<std::string>{"a0", "e0"}));
}

// What a visit does to the list (a button that closes a panel, opens another, destroys itself) is safe: what goes
// off is not visited afterwards, what comes on is visited in the same walk, and the order is creation order after.
TEST_F(LiveComponentsTest, ChangesMadeWhileWalkingAreSafe) {
  Scene& scene = Load();
  MarkerOf(scene, "a/a1").SetEnabled(false);
  std::vector<std::string> visited;
  scene.Live<Marker>().ForEach([&](Marker& marker) {
    visited.push_back(marker.tag);
    if (marker.tag == "a0") {
      MarkerOf(scene, "b").SetEnabled(false);
      MarkerOf(scene, "a/a1").SetEnabled(true);
      Add(scene.CreateObject("e"), "e0");
      scene.Live<Marker>().ForEach([&](Marker& inner) { visited.push_back("inner " + inner.tag); });
    }
  });
  const std::vector<std::string> expected{"a0",       "inner a0", "inner c0", "inner d0", "inner a1",
                                          "inner e0", "c0",       "d0",       "a1",       "e0"};
  EXPECT_EQ(visited, expected);
  EXPECT_EQ(LiveTags(scene), (std::vector<std::string>{"a0", "a1", "c0", "d0", "e0"}));
  EXPECT_EQ(scene.Live<Marker>().First()->tag, "a0");

  // Enabled again during a walk, an earlier marker is the first one at once.
  MarkerOf(scene, "a/a0").SetEnabled(false);
  const Marker* firstDuringWalk = nullptr;
  scene.Live<Marker>().ForEach([&](Marker& marker) {
    if (marker.tag != "a1") return;
    MarkerOf(scene, "a/a0").SetEnabled(true);
    firstDuringWalk = scene.FindComponent<Marker>();
  });
  ASSERT_NE(firstDuringWalk, nullptr);
  EXPECT_EQ(firstDuringWalk->tag, "a0");
}

}  // namespace
