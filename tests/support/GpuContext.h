#pragma once
// One offscreen GL window and device for every render test of the process; tests skip
// when none can be made (no EGL), which CI here must never hit.
#include "engine/render/RenderDevice.h"

namespace testing_support {

// Null when this machine cannot make an offscreen GL 3.3 context.
engine::RenderDevice* SharedGpuDevice();

}  // namespace testing_support

#define REQUIRE_GPU_DEVICE(var)                                          \
  engine::RenderDevice* var = ::testing_support::SharedGpuDevice();     \
  if (!var) GTEST_SKIP() << "no offscreen GL context on this machine"
