#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/Prefab.h"

namespace engine {

// The editor references a component declares, each by its field's name: required ones must be set by the scene's
// builder before the component starts; optional ones may stay empty and are tested where they are used.
class ReferenceList {
 public:
  struct Entry {
    std::string_view field;
    bool required;
    bool set;
  };

  template <class T>
  void Required(std::string_view field, const Handle<T>& handle) {
    Add(field, true, static_cast<bool>(handle));
  }
  template <class T>
  void Optional(std::string_view field, const Handle<T>& handle) {
    Add(field, false, static_cast<bool>(handle));
  }
  // Assets shared by reference: clips, sprites, prefabs.
  template <class T>
  void Required(std::string_view field, const std::shared_ptr<T>& asset) {
    Add(field, true, asset != nullptr);
  }
  template <class T>
  void Optional(std::string_view field, const std::shared_ptr<T>& asset) {
    Add(field, false, asset != nullptr);
  }
  void Required(std::string_view field, const Prefab& prefab) { Add(field, true, prefab.Valid()); }
  // A list is set when it holds at least one entry and none of them is empty.
  template <class T>
  void Required(std::string_view field, const std::vector<T>& list) {
    bool set = !list.empty();
    for (const auto& entry : list) set = set && static_cast<bool>(entry);
    Add(field, true, set);
  }

  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  void Add(std::string_view field, bool required, bool set) { entries_.push_back({field, required, set}); }

  std::vector<Entry> entries_;
};

}  // namespace engine
