#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

#include "engine/core/UsableCores.h"

namespace engine {

// Runs work(i) for every i below count on all the cores the process may use (at most maxThreads of them when that
// is not 0), the calling thread among them, and returns when all are done. For independent pieces of work
// that share nothing they write.
template <class Work>
void ParallelFor(std::size_t count, const Work& work, unsigned maxThreads = 0) {
  std::atomic<std::size_t> next{0};
  auto worker = [&] {
    for (std::size_t i = next++; i < count; i = next++) work(i);
  };
  const unsigned cores = UsableCores();
  const std::size_t threads = std::min<std::size_t>(count, maxThreads == 0 ? cores : std::min(cores, maxThreads));
  std::vector<std::thread> helpers;
  for (std::size_t i = 1; i < threads; ++i) helpers.emplace_back(worker);
  worker();
  for (std::thread& helper : helpers) helper.join();
}

// For a bank of things made by name: makes, side by side, whatever of the recipes (name to a function
// that makes it) `made` (name to what was made) does not hold yet, and adds them to it.
template <class Recipes, class Made>
void MakeMissingInParallel(const Recipes& recipes, Made& made) {
  std::vector<typename Recipes::const_iterator> missing;
  for (auto it = recipes.begin(); it != recipes.end(); ++it) {
    if (!made.contains(it->first)) missing.push_back(it);
  }
  std::vector<typename Made::mapped_type> results(missing.size());
  ParallelFor(missing.size(), [&](std::size_t i) { results[i] = missing[i]->second(); });
  for (std::size_t i = 0; i < missing.size(); ++i) made.emplace(missing[i]->first, std::move(results[i]));
}

}  // namespace engine
