/*
 * Keeps an object's place in the hierarchy and works out its world pose and activity from its
 * ancestors. Only the local position, rotation and scale are stored; world values are computed on
 * each call by walking up the parents, and setters convert back into the parent's space. Each
 * transform change stamps the object from one shared counter, which MovedSince compares. Activity
 * changes run down the tree and are handed to the scene, which calls the component hooks.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include "engine/core/Text.h"
#include "engine/scene/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

std::string SceneObject::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

// Under an inactive parent only the object's own flag changes; it takes effect when the parent is
// activated.
void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::RefreshActiveInHierarchy(bool parentActive) {
  const bool nowActive = parentActive && activeSelf_;
  // An unchanged object ends the walk, since nothing below it can change either. A child switched
  // off itself thus shields its subtree.
  if (nowActive == activeInHierarchy_) return;
  activeInHierarchy_ = nowActive;
  if (nowActive) {
    scene_->OnActivated(*this);
  } else {
    scene_->OnDeactivated(*this);
  }
  // A hook above may have reparented or deactivated things; walk a copy.
  const auto children = children_;
  // Reads the member again instead of nowActive, because a hook may have changed it.
  for (SceneObject* child : children) child->RefreshActiveInHierarchy(activeInHierarchy_);
}

void SceneObject::SetLayerRecursively(int layer) {
  layer_ = layer;
  for (SceneObject* child : children_) child->SetLayerRecursively(layer);
}

// Leaves the scene's roots_ and the activity alone; the callers, SetParent and Scene::DestroyNow,
// see to those.
void SceneObject::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  Moved();
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  // Read before detaching, while the old parent still counts.
  const Vec3 worldPosition = Position();
  const Quat worldRotation = Rotation();
  const bool wasRoot = !parent_;
  DetachFromParent();
  parent_ = parent;
  Moved();
  if (parent_) parent_->children_.push_back(this);
  // Told only when the object becomes a root or stops being one, not when it moves from one parent
  // to another.
  if (wasRoot != !parent_) scene_->OnRootChanged(*this);
  // Position and rotation are restored; the local scale is kept, so the world scale may change.
  if (worldPositionStays) SetPositionAndRotation(worldPosition, worldRotation);
  // Comes last, so that hooks see the final parent and pose.
  RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

// Takes the first child of each name and does not go back: with two children "a", of which only
// the second holds "b", "a/b" gives null. Empty pieces are skipped, and inactive children count.
SceneObject* SceneObject::Find(std::string_view path) const {
  const SceneObject* current = this;
  for (const std::string& piece : Split(path, "/")) {
    if (piece.empty()) continue;
    const SceneObject* next = nullptr;
    for (SceneObject* child : current->children_) {
      if (child->name_ == piece) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
  }
  return const_cast<SceneObject*>(current);
}

// Stamps are not passed down to children, hence the walk up. A pose cached at epoch 10 is stale
// once a stamp of 11 appears on the way.
bool SceneObject::MovedSince(std::uint64_t epoch) const {
  for (const SceneObject* up = this; up; up = up->parent_) {
    if (up->movedAt_ > epoch) return true;
  }
  return false;
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
  for (const SceneObject* up = parent_; up; up = up->parent_) {
    if (up == &ancestor) return true;
  }
  return false;
}

Vec3 SceneObject::LocalEulerAngles() const { return EulerFromQuat(localRotation_); }

void SceneObject::SetLocalEulerAngles(const Vec3& degrees) {
  localRotation_ = QuatFromEuler(degrees);
  Moved();
}

// Scales first, then rotates, then moves, and the parent's matrix is applied last.
Mat4 SceneObject::LocalToWorld() const {
  Mat4 local =
      glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) * glm::scale(Mat4(1), localScale_);
  return parent_ ? parent_->LocalToWorld() * local : local;
}

Vec3 SceneObject::Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void SceneObject::SetPosition(const Vec3& position) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
  Moved();
}

Quat SceneObject::Rotation() const { return parent_ ? parent_->Rotation() * localRotation_ : localRotation_; }

void SceneObject::SetRotation(const Quat& rotation) {
  // Solves parent * local = world for local; normalizing keeps rounding errors from building up.
  localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * rotation) : rotation;
  Moved();
}

Vec3 SceneObject::EulerAngles() const { return EulerFromQuat(Rotation()); }

void SceneObject::SetEulerAngles(const Vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }

// Both are converted through the parent alone, so neither call disturbs the other's result.
void SceneObject::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

void SceneObject::Rotate(const Vec3& eulerDegrees) {
  // Multiplying on the right turns about the object's own axes; on the left it would turn about
  // the parent's.
  localRotation_ = glm::normalize(localRotation_ * QuatFromEuler(eulerDegrees));
  Moved();
}

void SceneObject::LookAt(const Vec3& worldTarget, const Vec3& worldUp) {
  const Vec3 direction = worldTarget - Position();
  // Compares the squared length, so a target nearer than about 0.000001 units leaves the rotation
  // as it is instead of normalizing a near-zero vector.
  if (glm::dot(direction, direction) < 1e-12f) return;
  SetRotation(glm::quatLookAtLH(glm::normalize(direction), worldUp));
}

Vec3 SceneObject::Forward() const { return Rotation() * Vec3(0, 0, 1); }
Vec3 SceneObject::Right() const { return Rotation() * Vec3(1, 0, 0); }
Vec3 SceneObject::Up() const { return Rotation() * Vec3(0, 1, 0); }

Vec3 SceneObject::TransformPoint(const Vec3& local) const { return Vec3(LocalToWorld() * Vec4(local, 1)); }

// Needs an invertible matrix, so no scale on the way up may be zero.
Vec3 SceneObject::InverseTransformPoint(const Vec3& world) const {
  return Vec3(glm::inverse(LocalToWorld()) * Vec4(world, 1));
}

// Applies rotation only, so the length is kept and scale is ignored.
Vec3 SceneObject::TransformDirection(const Vec3& local) const { return Rotation() * local; }

// Multiplies axis by axis and ignores rotations in between: (2, 1, 1) under (3, 1, 1) gives (6, 1,
// 1).
Vec3 SceneObject::LossyScale() const { return parent_ ? parent_->LossyScale() * localScale_ : localScale_; }

// The owner is set and the component stored before Register, which may run Awake at once, and
// Awake may look up its siblings.
Component& SceneObject::Attach(std::unique_ptr<Component> component) {
  component->object_ = this;
  Component& ref = *component;
  components_.push_back(std::move(component));
  scene_->Register(ref);
  return ref;
}

}  // namespace engine
