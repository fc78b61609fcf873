/*
 * Runs the life of a scene's components, from registration through waking, starting and per-frame
 * calls to destruction. A new component is woken at once if its object is active, or when the
 * outermost build scope closes; StartPending then starts it, and only started components get the
 * frame hooks. Flags on the component (awoken_, enableNotified_, started_, destroyed_) record
 * which hooks have run, and they are set before the hook so that a nested call does not repeat it.
 * Destruction is queued and carried out in FlushDestroyed, which keeps the raw pointers in the
 * frame's lists valid while hooks run.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/ReferenceCheck.h"

namespace engine {

Scene::Scene(std::string name, Runtime& runtime) : name_(std::move(name)), runtime_(&runtime) {}

Scene::~Scene() {
  // Nothing walks the live lists while the scene goes.
  liveListOrder_.clear();
  // Latest created goes first. All hooks run before any object is freed, so an OnDestroy can still
  // reach other objects and systems.
  for (auto it = components_.rbegin(); it != components_.rend(); ++it) {
    Component* component = *it;
    if (component->enableNotified_) component->OnDisable();
    if (component->awoken_) component->OnDestroy();
  }
  // These lists hold raw pointers into the objects, so they are emptied before objects_ frees the
  // components.
  components_.clear();
  unstarted_.clear();
  fixedUpdaters_.clear();
  updaters_.clear();
  lateUpdaters_.clear();
  // Objects go before the systems, so that a component can still unregister from its system.
  roots_.clear();
  objects_.clear();
  systemSlots_.clear();
  systems_.clear();
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
  // Objects are held by pointer, so the returned reference stays good when objects_ grows.
  objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  SceneObject& object = *objects_.back();
  object.serial_ = nextSerial_++;
  if (parent) {
    object.parent_ = parent;
    parent->children_.push_back(&object);
    // A child made under an inactive parent starts inactive, and its components do not wake until
    // the parent is activated.
    object.activeInHierarchy_ = parent->activeInHierarchy_;
  } else {
    roots_.push_back(&object);
  }
  return object;
}

// Keeps roots_ sorted by serial_, whatever the order of reparenting. With roots 0, 3 and 7, an
// object with serial 5 that loses its parent goes in before 7.
void Scene::OnRootChanged(SceneObject& object) {
  if (object.parent_) {
    std::erase(roots_, &object);
    return;
  }
  const auto at =
      std::lower_bound(roots_.begin(), roots_.end(), object.serial_,
                       [](const SceneObject* root, std::uint64_t serial) { return root->serial_ < serial; });
  roots_.insert(at, &object);
}

// The scope holds back every Awake until the pose is set and the prefab has built its whole tree.
// They run as this returns, unless the caller has a scope of its own open.
SceneObject& Scene::Instantiate(const Prefab& prefab, SceneObject* parent) {
  BuildScope scope(*this);
  SceneObject& root = CreateObject(prefab.Name() + "(Clone)", parent);
  root.SetLocalPosition(prefab.Position());
  root.SetLocalEulerAngles(prefab.EulerAngles());
  prefab.Build(root);
  return root;
}

// A delayed object is not marked until its time is up. A delay of zero or less marks the whole
// subtree now and queues only its top; a second call on a marked object does nothing.
void Scene::Destroy(SceneObject& object, float delaySeconds) {
  if (delaySeconds > 0) {
    timedDestroys_.push_back({Handle<SceneObject>(object), delaySeconds});
    return;
  }
  if (object.destroyed_) return;
  MarkDestroyed(object);
  destroyQueue_.emplace_back(object);
}

void Scene::Destroy(Component& component) {
  if (component.destroyed_) return;
  componentDestroyQueue_.push_back(&component);
}

void Scene::MarkDestroyed(SceneObject& object) {
  object.destroyed_ = true;
  for (SceneObject* child : object.children_) MarkDestroyed(*child);
}

// Splits off the first name to pick a root and leaves the rest to SceneObject::Find: "a/b/c" looks
// for "b/c" under a root "a". Roots may share a name, so a failed search goes on to the next one.
SceneObject* Scene::Find(std::string_view path) const {
  const auto pieces = Split(path, "/");
  std::size_t first = 0;
  while (first < pieces.size() && pieces[first].empty()) ++first;
  if (first == pieces.size()) return nullptr;
  std::string rest;
  for (std::size_t i = first + 1; i < pieces.size(); ++i) rest += (rest.empty() ? "" : "/") + pieces[i];
  for (SceneObject* root : roots_) {
    if (root->name_ != pieces[first]) continue;
    if (SceneObject* found = rest.empty() ? root : root->Find(rest)) return found;
  }
  return nullptr;
}

Scene::BuildScope::BuildScope(Scene& scene) : scene_(scene) { ++scene_.buildDepth_; }

// Scopes nest; only the one that brings the depth back to 0 wakes what was held.
Scene::BuildScope::~BuildScope() {
  if (--scene_.buildDepth_ == 0) scene_.WakePending();
}

// The component must already be in its object's list, since Awake may run in here. It joins all
// three update lists at first; CallEach later drops it from those it does not need. It also enters
// the live lists before its Awake, even while a scope holds that back.
void Scene::Register(Component& component) {
  component.order_ = nextOrder_++;
  components_.push_back(&component);
  fixedUpdaters_.push_back(&component);
  updaters_.push_back(&component);
  lateUpdaters_.push_back(&component);
  RefreshLive(component);
  if (component.object_->ActiveInHierarchy()) WakeIfReady(component);
}

// Wakes a component once. Being enabled is not required for Awake, only for the OnEnable that
// follows.
void Scene::WakeIfReady(Component& component) {
  if (component.awoken_ || component.destroyed_) return;
  if (Building()) {
    if (std::find(pendingWake_.begin(), pendingWake_.end(), &component) == pendingWake_.end()) {
      pendingWake_.push_back(&component);
    }
    return;
  }
  component.awoken_ = true;
  // Waking goes by activation, not always in creation order.
  const auto at = std::lower_bound(unstarted_.begin(), unstarted_.end(), component.order_,
                                   [](const Component* each, std::uint64_t order) { return each->order_ < order; });
  unstarted_.insert(at, &component);
  component.Awake();
  // Checked afresh, because Awake may have switched its object off, or off and on again, in which
  // case OnEnable has already been called.
  if (component.enabled_ && component.object_->ActiveInHierarchy() && !component.enableNotified_) {
    component.enableNotified_ = true;
    component.OnEnable();
  }
}

// live_ remembers what the lists were last told, so each change is passed on once however often
// this is called.
void Scene::RefreshLive(Component& component) {
  const bool live = component.enabled_ && !component.destroyed_ && component.object_->activeInHierarchy_;
  if (live == component.live_) return;
  component.live_ = live;
  for (LiveComponentsBase* list : liveListOrder_) {
    if (live) {
      list->Offer(component, component.order_);
    } else {
      list->Withdraw(component, component.order_);
    }
  }
}

// Walks components_ so that the list is filled in creation order before it hears of changes.
void Scene::AddLiveList(std::unique_ptr<LiveComponentsBase>& slot, std::unique_ptr<LiveComponentsBase> list) const {
  for (Component* component : components_) {
    if (component->live_) list->Offer(*component, component->order_);
  }
  liveListOrder_.push_back(list.get());
  slot = std::move(list);
}

void Scene::WakePending() {
  // Taken out first, since an Awake may instantiate a prefab, whose own scope fills and empties
  // pendingWake_ again.
  auto pending = std::move(pendingWake_);
  pendingWake_.clear();
  for (Component* component : pending) {
    // One whose object is inactive is dropped here; OnActivated wakes it later.
    if (component->object_->ActiveInHierarchy()) WakeIfReady(*component);
  }
}

void Scene::OnActivated(SceneObject& object) {
  // The live lists are brought up to date for all the object's components before the first hook
  // can read them.
  for (const auto& component : object.components_) RefreshLive(*component);
  // Index loop: an Awake may add components to the same object.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& component = *object.components_[i];
    // A hook may have deactivated the object again; OnDeactivated has then done its part and the
    // rest must not be enabled.
    if (!object.activeInHierarchy_) return;
    if (!component.awoken_) {
      WakeIfReady(component);
    } else if (component.enabled_ && !component.enableNotified_) {
      component.enableNotified_ = true;
      component.OnEnable();
    }
  }
}

void Scene::OnDeactivated(SceneObject& object) {
  for (const auto& component : object.components_) RefreshLive(*component);
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& component = *object.components_[i];
    // Only a component that was given OnEnable gets OnDisable, so the two stay paired.
    if (component.enableNotified_) {
      component.enableNotified_ = false;
      component.OnDisable();
    }
  }
}

void Scene::OnComponentEnabled(Component& component) {
  RefreshLive(component);
  // On an inactive object nothing is called yet; OnActivated does it later.
  if (!component.object_->ActiveInHierarchy()) return;
  if (!component.awoken_) {
    WakeIfReady(component);
  } else if (!component.enableNotified_) {
    component.enableNotified_ = true;
    component.OnEnable();
  }
}

void Scene::OnComponentDisabled(Component& component) {
  RefreshLive(component);
  if (component.enableNotified_) {
    component.enableNotified_ = false;
    component.OnDisable();
  }
}

void Scene::StartPending() {
  // Index loop: a Start may add components, which start in the same pass.
  for (std::size_t i = 0; i < unstarted_.size(); ++i) {
    Component* component = unstarted_[i];
    // Those skipped here stay in the list and are tried again in the next pass.
    if (component->started_ || !component->awoken_ || !component->IsActiveAndEnabled()) continue;
    // A component whose content is not whole stays off; the rest of the scene runs.
    if (!ReferenceCheck::ReportUnset(*component)) {
      // It stays unstarted, so enabling it again brings the same check back.
      component->SetEnabled(false);
      continue;
    }
    component->started_ = true;
    component->Start();
  }
  std::erase_if(unstarted_, [](const Component* component) { return component->started_; });
}

void Scene::AddSystem(std::unique_ptr<SceneSystem>& slot, std::unique_ptr<SceneSystem> system) {
  // The slot lies inside systems_, so it is filled before the walk below. Other slots can still be
  // empty: a system whose constructor asks for another system has its slot made but not filled.
  slot = std::move(system);
  sortedSystems_.clear();
  for (const auto& [type, each] : systems_) {
    if (each) sortedSystems_.push_back(each.get());
  }
  // Lower priority values run first; equal ones keep the map's order.
  std::stable_sort(sortedSystems_.begin(), sortedSystems_.end(),
                   [](const SceneSystem* a, const SceneSystem* b) { return a->Priority() < b->Priority(); });
}

const std::vector<SceneSystem*>& Scene::SystemsForPhase() {
  phaseSystems_.assign(sortedSystems_.begin(), sortedSystems_.end());
  return phaseSystems_;
}

void Scene::CallEach(std::vector<Component*>& list, bool Component::*calls, void (Component::*hook)()) {
  // Components added on the way wait for the next frame.
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count && i < list.size(); ++i) {
    Component* component = list[i];
    if (component->started_ && component->IsActiveAndEnabled()) (component->*hook)();
  }
  // The flag is read after the hooks have run, as a call can be what shows that the class has no
  // such hook.
  std::erase_if(list, [calls](const Component* component) { return !(component->*calls); });
}

void Scene::FixedStep(float dt) {
  CallEach(fixedUpdaters_, &Component::callsFixedUpdate_, &Component::FixedUpdate);
  for (SceneSystem* system : SystemsForPhase()) system->FixedStep(*this, dt);
}

void Scene::PreUpdate(float dt) {
  for (SceneSystem* system : SystemsForPhase()) system->PreUpdate(*this, dt);
}

void Scene::Update() { CallEach(updaters_, &Component::callsUpdate_, &Component::Update); }

void Scene::PostUpdate(float dt) {
  for (SceneSystem* system : SystemsForPhase()) system->PostUpdate(*this, dt);
}

void Scene::LateUpdate() { CallEach(lateUpdaters_, &Component::callsLateUpdate_, &Component::LateUpdate); }

void Scene::DestroyNow(SceneObject& object) {
  // A copy, because each child takes itself out of children_ as it goes. Children are freed before
  // their parent.
  const auto children = object.children_;
  for (SceneObject* child : children) DestroyNow(*child);
  for (const auto& component : object.components_) Retire(*component);
  object.DetachFromParent();
  std::erase(roots_, &object);
  const auto it =
      std::find_if(objects_.begin(), objects_.end(), [&](const auto& owned) { return owned.get() == &object; });
  if (it != objects_.end()) objects_.erase(it);
}

// Must run before the component is freed, as it clears the raw pointers to it. The live lists let
// go of it only after its hooks.
void Scene::Retire(Component& component) {
  if (component.enableNotified_) {
    component.enableNotified_ = false;
    component.OnDisable();
  }
  if (component.awoken_) component.OnDestroy();
  component.destroyed_ = true;
  RefreshLive(component);
  for (auto* list : {&components_, &unstarted_, &fixedUpdaters_, &updaters_, &lateUpdaters_})
    std::erase(*list, &component);
  pendingWake_.erase(std::remove(pendingWake_.begin(), pendingWake_.end(), &component), pendingWake_.end());
}

void Scene::FlushDestroyed() {
  // Counts down frame time: a delay of 0.5 at 0.2 a frame leaves 0.3, then 0.1, then runs out in
  // the third flush. The object then joins destroyQueue_ and is removed in this same flush.
  for (auto& timed : timedDestroys_) {
    timed.remaining -= Time::deltaTime();
    if (timed.remaining <= 0 && timed.object) Destroy(*timed.object);
  }
  std::erase_if(timedDestroys_, [](const TimedDestroy& timed) { return timed.remaining <= 0 || !timed.object; });

  auto components = std::move(componentDestroyQueue_);
  componentDestroyQueue_.clear();
  for (Component* component : components) {
    if (component->destroyed_) continue;
    Retire(*component);
    auto& owned = component->object_->components_;
    std::erase_if(owned, [&](const auto& c) { return c.get() == component; });
  }

  // OnDestroy hooks may queue more.
  while (!destroyQueue_.empty()) {
    // Each round works on its own batch, so objects queued by a hook go in the next round of the
    // same flush.
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& handle : queue) {
      if (SceneObject* object = handle.Get()) DestroyNow(*object);
    }
  }
}

}  // namespace engine
