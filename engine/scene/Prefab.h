#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

// A template: a builder that fills a fresh root object, and the pose a copy starts at.
class Prefab {
 public:
  using Builder = std::function<void(SceneObject& root)>;

  Prefab() = default;
  Prefab(std::string name, Builder builder, Vec3 position = Vec3(0), Vec3 eulerAngles = Vec3(0))
      : name_(std::move(name)), builder_(std::move(builder)), position_(position), eulerAngles_(eulerAngles) {}

  const std::string& Name() const { return name_; }
  Vec3 Position() const { return position_; }
  Vec3 EulerAngles() const { return eulerAngles_; }
  bool Valid() const { return static_cast<bool>(builder_); }
  void Build(SceneObject& root) const { builder_(root); }

 private:
  std::string name_;
  Builder builder_;
  Vec3 position_{0};
  Vec3 eulerAngles_{0};
};

}  // namespace engine
