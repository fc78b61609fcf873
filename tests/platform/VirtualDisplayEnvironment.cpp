#include <gtest/gtest.h>

#include "platform/VirtualDisplay.h"

namespace {

// Stops the private X server when the test program is done.
class VirtualDisplayEnvironment : public ::testing::Environment {
 public:
  void TearDown() override { platform::VirtualDisplay::Instance().Stop(); }
};

[[maybe_unused]] const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new VirtualDisplayEnvironment);

}  // namespace
