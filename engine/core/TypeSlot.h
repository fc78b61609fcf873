#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// A small number for each type, handed out on first use: an index into a plain array where a map keyed by
// type_index would compare mangled type names on every look-up (the services and systems asked for each frame).
class TypeSlot {
 public:
  template <class T>
  static std::size_t Of() {
    static const std::size_t slot = Next();
    return slot;
  }

  // The pointer kept for type T in a table of slots, or null.
  template <class T, class P>
  static P* Get(const std::vector<P*>& slots) {
    const std::size_t slot = Of<T>();
    return slot < slots.size() ? slots[slot] : nullptr;
  }
  template <class T, class P>
  static void Set(std::vector<P*>& slots, P* pointer) {
    const std::size_t slot = Of<T>();
    if (slot >= slots.size()) slots.resize(slot + 1, nullptr);
    slots[slot] = pointer;
  }

 private:
  static std::size_t Next();
};

}  // namespace engine
