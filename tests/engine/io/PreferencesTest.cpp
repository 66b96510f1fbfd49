/*
 * Checks the static key-value store that is kept in memory and written to preferences.json as one
 * JSON object. Values reach the disk through Save, through SaveIfChanged, or when a Runtime is
 * destroyed, and Reload reads them back. Each test gets its own data folder from the fixture.
 */
#include "engine/io/Preferences.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>

#include "engine/base/Clock.h"
#include "engine/base/Debug.h"
#include "engine/runtime/Runtime.h"
#include "engine/base/Exception.h"
#include "engine/io/File.h"
#include "tests/support/TempDataDir.h"

using engine::Preferences;

namespace {

class PreferencesTest : public ::testing::Test {
 protected:
  testing_support::TempDataDir dir_;
};

TEST_F(PreferencesTest, ValuesByAnyKeyAreSavedAsOneJsonObject) {
  Preferences::SetString("Settings_Data?tag=VolumeSE", "0.5");
  Preferences::SetInt("count", 3);
  Preferences::SetFloat("rate", 0.8f);
  // The key stays plain UTF-8 in the file, while the quotes and the backslash in the value are
  // escaped.
  Preferences::SetString("名前", "\"q\"\\");
  EXPECT_EQ(dir_.Read("preferences.json"), "<missing>") << "nothing is written before Save";
  Preferences::Save();
  EXPECT_EQ(dir_.Read("preferences.json"),
            R"({"Settings_Data?tag=VolumeSE":"0.5","count":3,"rate":0.8,"名前":"\"q\"\\"})");

  // Makes the checks below test what the file holds, not what was set in memory.
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetString("Settings_Data?tag=VolumeSE"), "0.5");
  EXPECT_EQ(Preferences::GetInt("count"), 3);
  EXPECT_EQ(Preferences::GetFloat("rate"), 0.8f);
  EXPECT_EQ(Preferences::GetString("名前"), "\"q\"\\");
}

TEST_F(PreferencesTest, FallbacksForAbsentKeysAndOtherKinds) {
  Preferences::SetInt("n", 1);
  EXPECT_EQ(Preferences::GetString("absent"), "");
  EXPECT_EQ(Preferences::GetString("absent", "x"), "x");
  // The stored kind must match the getter: an int is not converted to text or float, the fallback
  // is returned.
  EXPECT_EQ(Preferences::GetString("n", "x"), "x");
  EXPECT_EQ(Preferences::GetFloat("n", 2.5f), 2.5f);
  EXPECT_TRUE(Preferences::HasKey("n"));
  Preferences::DeleteKey("n");
  EXPECT_FALSE(Preferences::HasKey("n"));
}

TEST_F(PreferencesTest, UnwritableValuesChangeNothing) {
  Preferences::SetString("k", "old");
  EXPECT_THROW(Preferences::SetString("k", "\xFF"), engine::ArgumentException);
  // \xC3 opens a two-byte UTF-8 sequence whose second byte is absent. Keys are checked as strictly
  // as values.
  EXPECT_THROW(Preferences::SetString("\xC3", "v"), engine::ArgumentException);
  EXPECT_THROW(Preferences::SetFloat("k", std::numeric_limits<float>::infinity()), engine::ArgumentException);
  EXPECT_EQ(Preferences::GetString("k"), "old");
}

TEST_F(PreferencesTest, UnreadableFileStartsEmptyWithAWarning) {
  dir_.Write("preferences.json", "[1,");
  // Must be in place before the first access below, because that access loads the file and logs
  // the warning.
  engine::ScopedLogCapture log;
  EXPECT_FALSE(Preferences::HasKey("k"));
  EXPECT_EQ(log->Count(engine::LogLevel::Warning), 1);
  Preferences::SetString("k", "v");
  Preferences::Save();
  EXPECT_EQ(dir_.Read("preferences.json"), R"({"k":"v"})");
}

TEST_F(PreferencesTest, FailedSaveThrowsAndKeepsTheValuesForALaterSave) {
  Preferences::SetString("k", "v");
  {
    // Kept in its own block so that the fault is gone before the second save.
    engine::ScopedFileFault fault({engine::FileFault::Op::Write, ENOSPC, 0, "preferences.json"});
    EXPECT_THROW(Preferences::Save(), std::system_error);
  }
  EXPECT_EQ(dir_.Read("preferences.json"), "<missing>");
  // Writes only because the failed Save left the values marked as unsaved.
  Preferences::SaveIfChanged();
  EXPECT_EQ(dir_.Read("preferences.json"), R"({"k":"v"})");
}

TEST_F(PreferencesTest, UnsavedValuesAreSavedWhenTheRunEnds) {
  {
    // The block destroys the Runtime before the file is read; no Save is called here.
    engine::Runtime runtime(std::make_shared<engine::ManualClock>());
    Preferences::SetString("k", "v");
  }
  EXPECT_EQ(dir_.Read("preferences.json"), R"({"k":"v"})");
}

}  // namespace
