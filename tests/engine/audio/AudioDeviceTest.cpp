/*
 * Asks for a sound device that does not exist and checks that a silent, working loopback device is
 * returned with a single informational log line.
 */
#include "engine/src/audio/AudioDevice.h"

#include <gtest/gtest.h>

#include "engine/base/Debug.h"

using namespace engine;

TEST(AudioDevice, ASystemDeviceThatCannotBeOpenedFallsBackToTheLoopbackDeviceWithOneLine) {
  ScopedLogCapture log;
  auto device = AudioDevice::OpenSystem("sandgame: no such device");
  ASSERT_TRUE(device);
  EXPECT_TRUE(device->loopback());
  EXPECT_EQ(device->frequency(), AudioDevice::kLoopbackFrequency);
  EXPECT_EQ(log->Texts(LogLevel::Info),
            std::vector<std::string>{
                "Audio: no sound device could be opened; mixing on the loopback device, timed by the frame clock"});
  EXPECT_EQ(log->Count(LogLevel::Error) + log->Count(LogLevel::Warning), 0);
  // Filled with 1 so that a Render which wrote nothing would fail; 256 stereo frames need 512
  // floats.
  std::vector<float> out(2 * 256, 1.0f);
  device->Render(out.data(), 256);
  for (float v : out) EXPECT_EQ(v, 0.0f) << "nothing plays: silence";
}
