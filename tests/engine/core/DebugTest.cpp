/*
 * Checks that a log capture sorts messages by level with their exact text, and that At checks its
 * index.
 */
#include <gtest/gtest.h>

#include "engine/base/Debug.h"
#include "engine/base/Exception.h"

using namespace engine;

TEST(Debug, CaptureKeepsLevelsAndExactTexts) {
  ScopedLogCapture log;
  Debug::Log("a");
  Debug::LogWarning("b");
  Debug::LogError("SoundManager is nothing.");
  // Exceptions are logged as errors, with the type name put before the message.
  Debug::LogException(ArgumentOutOfRangeException("bad index"));
  Debug::LogException(std::runtime_error("plain"));
  EXPECT_EQ(log->Texts(LogLevel::Info), std::vector<std::string>{"a"});
  EXPECT_EQ(log->Texts(LogLevel::Warning), std::vector<std::string>{"b"});
  EXPECT_EQ(log->Texts(LogLevel::Error),
            (std::vector<std::string>{"SoundManager is nothing.", "ArgumentOutOfRangeException: bad index",
                                      "std::runtime_error: plain"}));
}

TEST(Debug, CheckedIndexThrows) {
  std::vector<int> v{1, 2};
  EXPECT_EQ(At(v, 1), 2);
  // The index equal to the size is the first bad one; a negative index throws too.
  EXPECT_THROW(At(v, 2), ArgumentOutOfRangeException);
  EXPECT_THROW(At(v, -1), ArgumentOutOfRangeException);
}
