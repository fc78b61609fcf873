#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

// What the scene tells each of its live lists as a component is enabled in an active object, or stops being so
// (disabled, deactivated, destroyed).
class LiveComponentsBase {
 public:
  virtual ~LiveComponentsBase() = default;
  virtual void Offer(Component& component, std::uint64_t order) = 0;
  virtual void Withdraw(Component& component, std::uint64_t order) = 0;
};

// The enabled components of type T on active objects, in creation order, kept up to date by the scene, so that a
// frame reaches them without scanning every component. Safe to change while it is walked: a component that stops
// being live is skipped from then on, one that becomes live is visited in the same walk (at the end of it, and in
// any walk nested in it; creation order returns once the outer walk ends).
template <class T>
class LiveComponents final : public LiveComponentsBase {
 public:
  template <class Visit>
  void ForEach(Visit&& visit) {
    ++walking_;
    // Index loop: a visit may add to the list.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (T* item = entries_[i].item) visit(*item);
    }
    if (--walking_ == 0) Tidy();
  }
  // The first live one in creation order, or none.
  T* First() const {
    const Entry* first = nullptr;
    for (const Entry& entry : entries_) {
      if (!entry.item || (first && first->order < entry.order)) continue;
      first = &entry;
      // Past a walk that re-enabled an earlier one, the entries are in order.
      if (!unsorted_) break;
    }
    return first ? first->item : nullptr;
  }
  bool Empty() const { return First() == nullptr; }

  void Offer(Component& component, std::uint64_t order) override {
    T* item = dynamic_cast<T*>(&component);
    if (!item) return;
    if (walking_ > 0 || entries_.empty() || entries_.back().order < order) {
      // While walking, order is restored once the walk ends.
      if (!entries_.empty() && entries_.back().order > order) unsorted_ = true;
      entries_.push_back({order, item});
      return;
    }
    entries_.insert(Position(order), {order, item});
  }
  void Withdraw(Component& component, std::uint64_t order) override {
    if (!dynamic_cast<T*>(&component)) return;
    if (walking_ == 0) {
      const auto at = Position(order);
      if (at != entries_.end() && at->order == order) entries_.erase(at);
      return;
    }
    // Left as a hole until the walk ends, so that the walk's indices stay put.
    for (Entry& entry : entries_) {
      if (entry.order == order) entry.item = nullptr;
    }
    holes_ = true;
  }

 private:
  struct Entry {
    std::uint64_t order;
    T* item;
  };

  typename std::vector<Entry>::iterator Position(std::uint64_t order) {
    return std::lower_bound(entries_.begin(), entries_.end(), order,
                            [](const Entry& entry, std::uint64_t key) { return entry.order < key; });
  }
  void Tidy() {
    if (holes_) std::erase_if(entries_, [](const Entry& entry) { return entry.item == nullptr; });
    if (unsorted_) {
      std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    }
    holes_ = unsorted_ = false;
  }

  std::vector<Entry> entries_;
  int walking_ = 0;
  bool holes_ = false;
  bool unsorted_ = false;
};

}  // namespace engine
