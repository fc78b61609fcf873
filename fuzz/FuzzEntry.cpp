// libFuzzer's entry point for one target, chosen when the program is built (YOAKE_FUZZ_TARGET).
#include <cstdlib>

#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!YOAKE_FUZZ_TARGET(data, size)) std::abort();
  return 0;
}
