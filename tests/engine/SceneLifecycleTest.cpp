/*
 * Pins down the order in which a scene calls component hooks, and when waking, destroying and
 * scene loading take effect. Recorder components append their tag and hook name to one shared
 * vector, which the tests compare with the exact sequence expected. Load registers a builder and
 * loads it at once; Step then advances frames by a chosen time, which decides whether fixed steps
 * occur. Calls that belong to loading or setup are cleared first where a test cares only about
 * later frames. The last tests cover name lookup, root order and transform arithmetic.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Prefab.h"

namespace {

using engine::Component;
using engine::Handle;
using engine::Runtime;
using engine::Scene;
using engine::SceneObject;

// Several recorders can share one vector, so a single list shows the order between components as
// well as the order of hooks within one.
struct Recorder : Component {
  Recorder(std::vector<std::string>& calls, std::string tag) : calls(calls), tag(std::move(tag)) {}
  void Awake() override { calls.push_back(tag + ".Awake"); }
  void OnEnable() override { calls.push_back(tag + ".OnEnable"); }
  void Start() override { calls.push_back(tag + ".Start"); }
  void FixedUpdate() override { calls.push_back(tag + ".FixedUpdate"); }
  void Update() override { calls.push_back(tag + ".Update"); }
  void LateUpdate() override { calls.push_back(tag + ".LateUpdate"); }
  void OnDisable() override { calls.push_back(tag + ".OnDisable"); }
  void OnDestroy() override { calls.push_back(tag + ".OnDestroy"); }
  std::vector<std::string>& calls;
  std::string tag;
};

class SceneLifecycleTest : public ::testing::Test {
 protected:
  std::vector<std::string> calls;  // outlives the runtime, whose teardown still records
  Runtime runtime;

  // When this returns, the builder has run and the active components have already had Awake,
  // OnEnable and Start, so those calls are in the list before the first Step.
  Scene& Load(std::function<void(Scene&)> builder) {
    runtime.Scenes().Register("Fixture", std::move(builder));
    runtime.LoadSceneNow("Fixture");
    return *runtime.ActiveScene();
  }
};

TEST_F(SceneLifecycleTest, BuilderSetsReferencesBeforeAwakeAndStartPrecedesFirstUpdate) {
  Handle<SceneObject> seenInAwake;
  struct Reader : Component {
    // The builder fills this in after AddComponent has returned, so the test depends on Awake
    // waiting until the builder is done.
    Handle<SceneObject>* seen;
    Handle<SceneObject> target;
    void Awake() override { *seen = target; }
  };
  Load([&](Scene& scene) {
    auto& a = scene.CreateObject("a");
    a.AddComponent<Recorder>(calls, "a");
    auto& reader = a.AddComponent<Reader>();
    reader.seen = &seenInAwake;
    reader.target = &scene.CreateObject("b");
    calls.push_back("built");
  });
  EXPECT_TRUE(seenInAwake);
  runtime.Step(0.02f);
  // "built" comes first because nothing wakes while the builder runs. The 0.02 s frame is long
  // enough for one fixed step, which comes before Update.
  const std::vector<std::string> expected{"built",         "a.Awake",  "a.OnEnable",  "a.Start",
                                          "a.FixedUpdate", "a.Update", "a.LateUpdate"};
  EXPECT_EQ(calls, expected);
}

TEST_F(SceneLifecycleTest, InactiveObjectWakesOnlyWhenActivatedAndDisablingStopsUpdates) {
  SceneObject* child = nullptr;
  Recorder* recorder = nullptr;
  Load([&](Scene& scene) {
    auto& parent = scene.CreateObject("parent");
    parent.SetActive(false);
    child = &scene.CreateObject("child", &parent);
    recorder = &child->AddComponent<Recorder>(calls, "c");
  });
  // At 0.005 s the frame is shorter than the 0.02 s fixed step, so the lists below hold no
  // FixedUpdate: two such frames add up to only 0.01 s.
  runtime.Step(0.005f);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(child->ActiveInHierarchy());
  // The child was never switched off itself; its parent kept it asleep. Activating the parent runs
  // Awake and OnEnable inside this call, while Start waits for the next frame.
  child->Parent()->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  calls.clear();
  runtime.Step(0.005f);
  EXPECT_EQ(calls, (std::vector<std::string>{"c.Start", "c.Update", "c.LateUpdate"}));
  calls.clear();
  recorder->SetEnabled(false);
  // The accumulated time is now 0.03 s, so a fixed step is due, yet the disabled component gets
  // neither that nor an Update. OnDisable is all that is recorded.
  runtime.Step(0.02f);
  EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable"}));
}

// The frame stops visiting components whose class has none of a hook; the rest keep creation order, whatever was
// dropped between them, woken late or added on the way.
TEST_F(SceneLifecycleTest, HooksRunInCreationOrderPastComponentsWithoutThem) {
  struct Silent : Component {};
  struct UpdateOnly : Component {
    std::vector<std::string>* calls;
    void Update() override { calls->push_back("u.Update"); }
  };
  struct Spawner : Component {
    std::vector<std::string>* calls;
    bool spawned = false;
    void Update() override {
      if (spawned) return;
      spawned = true;
      GetScene().CreateObject("late").AddComponent<Recorder>(*calls, "late");
    }
  };
  SceneObject* sleeper = nullptr;
  Load([&](Scene& scene) {
    scene.CreateObject("silent").AddComponent<Silent>();
    scene.CreateObject("a").AddComponent<Recorder>(calls, "a");
    scene.CreateObject("silent2").AddComponent<Silent>();
    scene.CreateObject("u").AddComponent<UpdateOnly>().calls = &calls;
    sleeper = &scene.CreateObject("b");
    sleeper->SetActive(false);
    sleeper->AddComponent<Recorder>(calls, "b");
    scene.CreateObject("spawner").AddComponent<Spawner>().calls = &calls;
  });
  calls.clear();
  // In the first frame the spawner creates "late" during Update. The second frame gets the Start
  // of "late" out of the way, so that it counts as an ordinary component in the frame checked
  // below.
  runtime.Step(0.02f);
  runtime.Step(0.02f);
  sleeper->SetActive(true);
  // Drops the Awake and OnEnable that activating "b" has just recorded; its Start is still pending
  // and opens the next frame.
  calls.clear();
  runtime.Step(0.02f);
  // "b" woke after "late" had been created, but it comes before it in each phase because its
  // object was created earlier. Each phase finishes for all components before the next begins.
  const std::vector<std::string> expected{"b.Start",      "a.FixedUpdate", "b.FixedUpdate",  "late.FixedUpdate",
                                          "a.Update",     "u.Update",      "b.Update",       "late.Update",
                                          "a.LateUpdate", "b.LateUpdate",  "late.LateUpdate"};
  EXPECT_EQ(calls, expected);
}

TEST_F(SceneLifecycleTest, FixedStepsFollowTheAccumulator) {
  Load([&](Scene& scene) { scene.CreateObject("a").AddComponent<Recorder>(calls, "a"); });
  auto fixedCount = [&] { return std::count(calls.begin(), calls.end(), "a.FixedUpdate"); };
  // With a fixed step of 0.02 s, 0.015 s gives none. The second frame makes 0.03 s, which gives
  // one step and leaves 0.01 s over.
  runtime.Step(0.015f);
  EXPECT_EQ(fixedCount(), 0);
  runtime.Step(0.015f);
  EXPECT_EQ(fixedCount(), 1);
  runtime.Step(0.05f);  // 0.01 left over + 0.05
  EXPECT_EQ(fixedCount(), 4);
  calls.clear();
  // Nothing noticeable is left from the previous frame, as 0.06 s was exactly three steps. 1/3
  // divided by 0.02 is 16.67, hence 16; without the cap, 5 s would run about 250 steps.
  runtime.Step(5.0f);  // capped at 1/3 s: 16 whole steps
  EXPECT_EQ(fixedCount(), 16);
}

TEST_F(SceneLifecycleTest, DestroyTakesEffectAtEndOfFrameAndEmptiesHandles) {
  Handle<SceneObject> parentHandle;
  Handle<Recorder> childComponent;
  Load([&](Scene& scene) {
    auto& parent = scene.CreateObject("parent");
    auto& child = scene.CreateObject("child", &parent);
    childComponent = &child.AddComponent<Recorder>(calls, "c");
    parentHandle = &parent;
  });
  runtime.Step(0.005f);
  calls.clear();
  struct Destroyer : Component {
    Handle<SceneObject> victim;
    bool stillThere = false;
    void Update() override {
      GetScene().Destroy(*victim);
      // Read straight after Destroy, in the same Update, to show that the handle still refers to a
      // live object until the frame ends.
      stillThere = static_cast<bool>(victim);
    }
  };
  // Created after "child", so the recorder's Update runs before the destruction is requested. Its
  // LateUpdate follows the request and must still run.
  auto& destroyer = runtime.ActiveScene()->CreateObject("d").AddComponent<Destroyer>();
  destroyer.victim = parentHandle;
  runtime.Step(0.005f);
  EXPECT_TRUE(destroyer.stillThere);
  // Only the parent was destroyed explicitly; its child and the child's component go with it, and
  // their handles empty too.
  EXPECT_FALSE(parentHandle);
  EXPECT_FALSE(childComponent);
  EXPECT_EQ(runtime.ActiveScene()->Find("parent/child"), nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"c.Update", "c.LateUpdate", "c.OnDisable", "c.OnDestroy"}));
  EXPECT_EQ(runtime.ActiveScene()->Objects().size(), 1u);
}

TEST_F(SceneLifecycleTest, SceneLoadHappensAtEndOfFrame) {
  struct Loader : Component {
    void Update() override { GetRuntime().Scenes().LoadScene("Other"); }
  };
  runtime.Scenes().Register("Other",
                            [&](Scene& scene) { scene.CreateObject("other").AddComponent<Recorder>(calls, "o"); });
  Scene& first = Load([&](Scene& scene) {
    scene.CreateObject("first").AddComponent<Recorder>(calls, "f");
    scene.CreateObject("loader").AddComponent<Loader>();
  });
  EXPECT_EQ(&first, runtime.ActiveScene());
  EXPECT_EQ(calls.back(), "f.Start");  // a loaded scene is woken and started at once
  calls.clear();
  // The old scene finishes its frame and is torn down before the new one wakes. The new scene is
  // started in the same frame but gets no Update until the next; 0.01 s is too short for a fixed
  // step.
  runtime.Step(0.01f);
  EXPECT_EQ(runtime.ActiveScene()->Name(), "Other");
  const std::vector<std::string> expected{"f.Update", "f.LateUpdate", "f.OnDisable", "f.OnDestroy",
                                          "o.Awake",  "o.OnEnable",   "o.Start"};
  EXPECT_EQ(calls, expected);
}

TEST_F(SceneLifecycleTest, PrefabCopiesStartAtTheTemplatePoseAndWakeAfterBuilding) {
  Scene& scene = Load([](Scene&) {});
  engine::Prefab prefab("grafiti",
                        [&](SceneObject& root) {
                          root.AddComponent<Recorder>(calls, "p");
                          calls.push_back("filled");
                          scene.CreateObject("image", &root);
                        },
                        {1, 2, 3}, {0, 90, 0});
  // The fill function runs here and not when the prefab was constructed, as the single "filled"
  // entry shows. The copy wakes only after its image child has been added.
  SceneObject& copy = scene.Instantiate(prefab);
  EXPECT_EQ(copy.Name(), "grafiti(Clone)");
  EXPECT_NEAR(copy.Position().y, 2.0f, 1e-5f);
  // A yaw of 90 degrees turns the forward axis from +z to +x.
  EXPECT_NEAR(copy.Forward().x, 1.0f, 1e-5f);
  EXPECT_NE(copy.Find("image"), nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"filled", "p.Awake", "p.OnEnable"}));
}

TEST_F(SceneLifecycleTest, FindTakesTheFirstMadeRootOfANameWhateverWasReparentedOrDestroyed) {
  SceneObject* first = nullptr;
  SceneObject* second = nullptr;
  SceneObject* holder = nullptr;
  SceneObject* held = nullptr;
  Scene& scene = Load([&](Scene& built) {
    first = &built.CreateObject("twin");
    second = &built.CreateObject("twin");
    holder = &built.CreateObject("holder");
    held = &built.CreateObject("twin", holder);
  });
  EXPECT_EQ(scene.Find("twin"), first);
  EXPECT_EQ(scene.Find("/holder/twin"), held);
  // Now both other twins hang under the holder, so a plain "twin", which matches roots only, has
  // to find the second one.
  first->SetParent(holder);
  EXPECT_EQ(scene.Find("twin"), second);
  EXPECT_EQ(scene.Roots(), (std::vector<SceneObject*>{second, holder}));
  first->SetParent(nullptr);
  EXPECT_EQ(scene.Find("twin"), first);
  // Returning to the root puts the object back at its place by creation, not at the end of the
  // list.
  EXPECT_EQ(scene.Roots(), (std::vector<SceneObject*>{first, second, holder}));
  held->SetParent(nullptr);
  EXPECT_EQ(scene.Roots(), (std::vector<SceneObject*>{first, second, holder, held}));
  // The holder has no children left by now, since both were moved back to the root; destroying it
  // must not take "held" with it.
  scene.Destroy(*first);
  scene.Destroy(*holder);
  runtime.Step(0.02f);
  EXPECT_EQ(scene.Find("twin"), second);
  EXPECT_EQ(scene.Find("holder"), nullptr);
  EXPECT_EQ(scene.Roots(), (std::vector<SceneObject*>{second, held}));
}

TEST(SceneObjectTransform, WorldPoseFollowsParentsAndEulerAnglesRoundTrip) {
  Runtime runtime;
  Scene scene("s", runtime);
  auto& parent = scene.CreateObject("parent");
  auto& child = scene.CreateObject("child", &parent);
  parent.SetPosition({10, 0, 0});
  parent.SetEulerAngles({0, 90, 0});
  // The parent's yaw of 90 turns the local offset (0, 0, 1) into (1, 0, 0), which added to (10, 0,
  // 0) gives x = 11 and z = 0.
  child.SetLocalPosition({0, 0, 1});
  EXPECT_NEAR(child.Position().x, 11.0f, 1e-5f);
  EXPECT_NEAR(child.Position().z, 0.0f, 1e-5f);
  // Relative to the parent the world offset is (0, 5, -2). Undoing a yaw leaves height alone, so
  // the local y is 5.
  child.SetPosition({10, 5, -2});
  EXPECT_NEAR(child.LocalPosition().y, 5.0f, 1e-5f);

  // Angles are compared axis by axis, so the form matters as well as the rotation: 350 has to come
  // back as 350, not as the equivalent -10.
  const std::vector<engine::Vec3> angles{{0, 0, 0}, {30, 45, 10}, {350, 180, 0}, {10, 270, 355}, {80, 20, 40}};
  for (const auto& euler : angles) {
    child.SetLocalEulerAngles(euler);
    const engine::Vec3 back = child.LocalEulerAngles();
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], euler[i], 1e-3f) << "axis " << i << " of " << euler.x;
  }
  // Pitching down by 90 looks along -y; yaw 90 looks along +x.
  child.SetLocalEulerAngles({90, 0, 0});
  // Child.Forward() is in world space; the inverse of the parent's rotation brings it into the
  // space in which the local angles were set.
  const engine::Vec3 forward = glm::inverse(parent.Rotation()) * child.Forward();
  EXPECT_NEAR(forward.y, -1.0f, 1e-5f);
}

}  // namespace
