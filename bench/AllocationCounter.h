/*
 * Every replaced form of operator new passes through CountedAllocate, which adds one to a shared
 * counter before it asks for memory. An AllocationCount remembers the counter's value when it is
 * made and later reports the difference. Direct calls to malloc bypass the counter.
 */
#pragma once

// Counts the program's heap allocations by replacing the global operator new. Include it in exactly one
// source file of a benchmark program.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace bench {

// Shared by all threads, so a measurement includes what other threads allocate meanwhile. Relaxed
// order is enough, because the number guards no other data.
inline std::atomic<std::uint64_t> heapAllocations{0};

// The allocations made since it was made.
class AllocationCount {
 public:
  AllocationCount() : start_(heapAllocations.load(std::memory_order_relaxed)) {}
  std::uint64_t Made() const { return heapAllocations.load(std::memory_order_relaxed) - start_; }

 private:
  std::uint64_t start_;
};

inline void* CountedAllocate(std::size_t size, std::size_t alignment) {
  heapAllocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would be taken for a failure below, while operator new must
  // give a real pointer even for size 0.
  if (size == 0) size = 1;
  void* memory = nullptr;
  if (alignment <= alignof(std::max_align_t)) {
    memory = std::malloc(size);
  } else if (::posix_memalign(&memory, alignment, size) != 0) {
    memory = nullptr;
  }
  if (!memory) throw std::bad_alloc();
  return memory;
}

}  // namespace bench

void* operator new(std::size_t size) { return bench::CountedAllocate(size, 0); }
void* operator new[](std::size_t size) { return bench::CountedAllocate(size, 0); }
void* operator new(std::size_t size, std::align_val_t alignment) {
  return bench::CountedAllocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return bench::CountedAllocate(size, static_cast<std::size_t>(alignment));
}
// The exception has to be caught here: leaving a noexcept function with it would end the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return bench::CountedAllocate(size, 0);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return bench::CountedAllocate(size, 0);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
// Memory from both malloc and posix_memalign is given back with free, so all forms of delete can
// share it.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
