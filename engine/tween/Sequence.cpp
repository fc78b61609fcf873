/*
 * Plays tweens and callbacks on one timeline held in items_. The Tweener clock calls Render, which
 * splits a step at the moments where something begins or ends; RenderAt then seeks the tweens and
 * fires the callbacks due by each moment. Appending measures the length afresh, so set a tween's
 * delay before appending what follows it.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/TweenTime.h"

namespace engine {

void Sequence::Add(double at, Tween& tween) {
  // A tween already playing on its own, or in another sequence, would be driven twice.
  if (tween.Claimed()) {
    Log::Write("Sequence: a tween that has already started or belongs to a sequence cannot be added.");
    return;
  }
  tween.MarkNested();
  // Join reads this: after Insert(2, a), a joined tween also starts at 2, however long the
  // sequence is.
  lastTweenAt_ = at;
  items_.push_back({at, tween.shared_from_this(), {}});
}

Sequence& Sequence::Append(Tween& tween) {
  Add(Length(), tween);
  return *this;
}

Sequence& Sequence::Join(Tween& tween) {
  Add(lastTweenAt_, tween);
  return *this;
}

Sequence& Sequence::Insert(float atTime, Tween& tween) {
  Add(atTime, tween);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // A pause has no item, so only its end is kept, for Length to compare with the items' ends.
  intervalEnd_ = Length() + seconds;
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  items_.push_back({Length(), nullptr, std::move(callback)});
  return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
  items_.push_back({atTime, nullptr, std::move(callback)});
  return *this;
}

int Sequence::KillNested(const Trackable& target, bool complete) {
  int killed = 0;
  for (const Item& item : items_) {
    if (item.tween && item.tween->IsActive() && item.tween->HasTarget(target)) {
      // The killed tween keeps its item, so the sequence stays as long as before.
      item.tween->Kill(complete);
      ++killed;
    }
  }
  return killed;
}

double Sequence::End(const Item& item) {
  if (!item.tween) return item.at;
  return item.at + static_cast<double>(item.tween->Delay()) + static_cast<double>(item.tween->Duration());
}

double Sequence::Length() const {
  double length = intervalEnd_;
  for (const Item& item : items_) length = std::max(length, End(item));
  return length;
}

void Sequence::Render(double position) {
  // Stop at every moment something inside begins or ends on the way, so that a long step keeps the time order.
  std::vector<double> stops;
  for (const Item& item : items_) {
    stops.push_back(item.at);
    if (item.tween) {
      stops.push_back(item.at + static_cast<double>(item.tween->Delay()));
      stops.push_back(End(item));
    }
  }
  std::sort(stops.begin(), stops.end());
  for (double stop : stops) {
    // A step from 0.1 to 0.5 with stops 0, 0.2 and 0.5 renders 0.2 here and 0.5 after the loop.
    // Equal stops render once, since RenderAt has moved rendered_ there.
    if (!TweenTime::Reached(rendered_, stop) && !TweenTime::Reached(stop, position)) {
      RenderAt(stop);
      if (!IsActive()) return;
    }
  }
  RenderAt(position);
}

void Sequence::RenderAt(double position) {
  rendered_ = position;
  // By index, and with copies: a callback may add to this sequence.
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (!TweenTime::Reached(position, items_[i].at)) continue;
    if (items_[i].tween) {
      std::shared_ptr<Tweener> tween = items_[i].tween;
      tween->Seek(position - items_[i].at);
    } else if (!items_[i].fired) {
      // Set before the call, so a callback that completes this sequence with Kill(true) is not
      // fired again by the nested render.
      items_[i].fired = true;
      const std::function<void()> callback = items_[i].callback;
      if (callback) callback();
    }
    if (!IsActive()) return;
  }
}

}  // namespace engine
