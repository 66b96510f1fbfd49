/*
 * Tests a store that keeps tagged values in one JSON file per category, with a static in-memory
 * cache in front of it. Save and Remove change the cache and then rewrite the file, while Reset
 * drops the cache so that the next access reads the disk. The tests therefore call Reset wherever
 * they need to see what was really written. Injected file faults and killed child processes show
 * what remains after a failure. The two categories differ: unreadable settings count as empty,
 * while unreadable main data raises an error and is kept aside.
 */
#include "pimzu/Managers/PimzuStorageManager.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <limits>
#include <random>
#include <thread>

#include "engine/base/Debug.h"
#include "engine/io/File.h"
#include "engine/io/Preferences.h"
#include "tests/support/TempDataDir.h"

using engine::FileFault;
using engine::ScopedFileFault;
using enum PimzuStorageFilename;
using Store = PimzuStorageManager;

namespace {

struct Progress {
  static constexpr bool kRecord = true;
  int stage = 0;
  float best = 0;
};

}  // namespace

// Stands outside the unnamed namespaces. The order of the Field calls matches the order of the
// keys in the saved JSON.
ENGINE_TYPE(Progress) { t.Field("stage", &Progress::stage).Field("best", &Progress::best); }

namespace {

class PimzuStorageManagerTest : public ::testing::Test {
 protected:
  // The cache is static, so values from an earlier test would hide the files of this one. The
  // temporary directory is a member, so it already exists when this body runs and still exists
  // during the destructor body.
  PimzuStorageManagerTest() { Store::Reset(); }
  ~PimzuStorageManagerTest() override { Store::Reset(); }

  std::string MainFile() const { return dir_.Read("Main_Data.pimzu"); }
  std::string SettingsFile() const { return dir_.Read("Settings_Data.pimzu"); }
  // Makes writes to files matching the name fail with the given error for as long as the returned
  // object lives. The caller has to keep it in a variable, or the fault ends at once.
  static ScopedFileFault WriteFault(int error, const char* name) {
    return ScopedFileFault({FileFault::Op::Write, error, 0, name});
  }

  testing_support::TempDataDir dir_;
};

TEST_F(PimzuStorageManagerTest, FirstSaveCreatesTheFileExactly) {
  EXPECT_EQ(Store::ToPath(Main_Data), dir_.File("Main_Data.pimzu"));
  EXPECT_EQ(Store::LoadOrDefault<int>(Main_Data, "STAGE_NUM", 1), 1);
  // Asking for a value with a default must not create the file.
  EXPECT_FALSE(Store::Exists(Main_Data));
  Store::Save<int>(Main_Data, "STAGE_NUM", 2);
  // The format is JSON inside JSON: each entry pairs a tag with a text, and that text is itself a
  // document holding a one-element list. This is why the inner quotes are escaped.
  EXPECT_EQ(MainFile(), R"({"target":[{"tag":"STAGE_NUM","data":"{\"target\":[2]}"}]})");
  Store::Reset();
  EXPECT_EQ(Store::Load<int>(Main_Data, "STAGE_NUM"), 2);
}

TEST_F(PimzuStorageManagerTest, ResaveKeepsPositionAndNewTagsAppend) {
  Store::Save<bool>(Settings_Data, "EnabledBGM", false);
  EXPECT_EQ(SettingsFile(), R"({"target":[{"tag":"EnabledBGM","data":"{\"target\":[false]}"}]})");
  Store::Save<float>(Settings_Data, "VolumeBGM", 0.8f);
  Store::Save<bool>(Settings_Data, "EnabledBGM", true);
  Store::Save<float>(Settings_Data, "SavedRate", 1.0f);
  // Saving EnabledBGM again changes it in place, ahead of VolumeBGM, and new tags go to the end. A
  // whole float keeps its decimal part, 1.0.
  EXPECT_EQ(SettingsFile(),
            R"({"target":[{"tag":"EnabledBGM","data":"{\"target\":[true]}"},)"
            R"({"tag":"VolumeBGM","data":"{\"target\":[0.8]}"},)"
            R"({"tag":"SavedRate","data":"{\"target\":[1.0]}"}]})");
}

TEST_F(PimzuStorageManagerTest, ValuesOfEachKindReadBackAfterAReload) {
  Store::Save<std::string>(Main_Data, "name", "\"名前\"\\");
  Store::Save<float>(Main_Data, "third", 1.0f / 3.0f);
  Store::Save<Progress>(Main_Data, "progress", Progress{3, 1.5f});
  Store::Save<int>(Main_Data, "min", std::numeric_limits<int>::min());
  // The name is escaped twice, once for the inner document and once for the outer one, so a single
  // quote mark in the value appears as three backslashes and a quote. One third is written as
  // 0.33333334, enough digits to read back as the same float.
  EXPECT_EQ(MainFile(),
            R"({"target":[{"tag":"name","data":"{\"target\":[\"\\\"名前\\\"\\\\\"]}"},)"
            R"({"tag":"third","data":"{\"target\":[0.33333334]}"},)"
            R"({"tag":"progress","data":"{\"target\":[{\"stage\":3,\"best\":1.5}]}"},)"
            R"({"tag":"min","data":"{\"target\":[-2147483648]}"}]})");
  Store::Reset();
  EXPECT_EQ(Store::Load<std::string>(Main_Data, "name"), "\"名前\"\\");
  EXPECT_EQ(Store::Load<float>(Main_Data, "third"), 1.0f / 3.0f);
  EXPECT_EQ(Store::Load<Progress>(Main_Data, "progress").stage, 3);
  EXPECT_EQ(Store::Load<int>(Main_Data, "min"), std::numeric_limits<int>::min());
}

TEST_F(PimzuStorageManagerTest, LoadOfAnAbsentTagFails) {
  Store::Save<int>(Main_Data, "STAGE_NUM", 3);
  // Tags are case-sensitive.
  EXPECT_THROW(Store::Load<int>(Main_Data, "stage_num"), engine::KeyNotFoundException);
  EXPECT_FALSE(Store::Exists(Main_Data, "Stage_Num"));
  EXPECT_EQ(Store::LoadOrDefault<int>(Main_Data, "stage_num", 9), 9);
  // Here the tag exists but its inner list has no element. That is reported as an index error and
  // not as a missing key.
  dir_.Write("Main_Data.pimzu", R"({"target":[{"tag":"empty","data":"{\"target\":[]}"}]})");
  Store::Reset();
  EXPECT_THROW(Store::Load<int>(Main_Data, "empty"), engine::ArgumentOutOfRangeException);
}

TEST_F(PimzuStorageManagerTest, ReadsAByteOrderMarkAndNumberForms) {
  // The mark at the start and the unknown key x are accepted, and 4.0 reads as the int 4. The next
  // save writes the plain form without any of them.
  dir_.Write("Main_Data.pimzu", "\xEF\xBB\xBF" R"({"target":[{"tag":"STAGE_NUM","data":"{\"target\":[4.0]}","x":1}]})");
  EXPECT_EQ(Store::Load<int>(Main_Data, "STAGE_NUM"), 4);
  Store::Save<int>(Main_Data, "STAGE_NUM", 5);
  EXPECT_EQ(MainFile(), R"({"target":[{"tag":"STAGE_NUM","data":"{\"target\":[5]}"}]})");
}

TEST_F(PimzuStorageManagerTest, EqualTagsInAFileActOnTheFirst) {
  // Load returns 1 from the first entry, Save turns that entry into 3, and Remove deletes it. The
  // second entry, with 2, is left and becomes visible.
  dir_.Write("Main_Data.pimzu", R"({"target":[{"tag":"a","data":"{\"target\":[1]}"},{"tag":"a","data":"{\"target\":[2]}"}]})");
  EXPECT_EQ(Store::Load<int>(Main_Data, "a"), 1);
  Store::Save<int>(Main_Data, "a", 3);
  Store::Remove(Main_Data, "a");
  EXPECT_EQ(MainFile(), R"({"target":[{"tag":"a","data":"{\"target\":[2]}"}]})");
}

TEST_F(PimzuStorageManagerTest, UnreadableSettingsReadAsEmpty) {
  dir_.Write("Settings_Data.pimzu", "not json");
  engine::ScopedLogCapture log;
  EXPECT_TRUE(Store::LoadOrDefault<bool>(Settings_Data, "Vibration", true));
  // Falling back to empty settings is silent: the default is returned and nothing is logged.
  EXPECT_EQ(log->Entries().size(), 0u);
  Store::Save<bool>(Settings_Data, "Vibration", false);
  EXPECT_EQ(SettingsFile(), R"({"target":[{"tag":"Vibration","data":"{\"target\":[false]}"}]})");
}

TEST_F(PimzuStorageManagerTest, UnreadableMainDataFailsOnceAndIsKept) {
  // Four kinds of damage: text that is not JSON, an empty file, a tag of the wrong type, and bytes
  // that are not valid UTF-8. An empty file counts as damaged and not as a new one.
  for (const char* bad : {"not json", "", R"({"target":[{"tag":5}]})", "{\"target\":[{\"tag\":\"\xFF\"}]}"}) {
    Store::Reset();
    dir_.Write("Main_Data.pimzu", bad);
    // The first access throws and puts the damaged text into the .corrupt file. Later calls then
    // see an empty store, so the game can go on after one reported error.
    EXPECT_THROW(Store::LoadOrDefault<int>(Main_Data, "STAGE_NUM", 1), engine::Exception) << bad;
    EXPECT_EQ(dir_.Read("Main_Data.pimzu.corrupt"), bad);
    EXPECT_FALSE(Store::Exists(Main_Data));
    EXPECT_EQ(Store::LoadOrDefault<int>(Main_Data, "STAGE_NUM", 1), 1);
    Store::Save<int>(Main_Data, "STAGE_NUM", 2);
    EXPECT_EQ(MainFile(), R"({"target":[{"tag":"STAGE_NUM","data":"{\"target\":[2]}"}]})");
    // Saving new data must leave the kept copy alone, since it is what remains of the old data.
    EXPECT_EQ(dir_.Read("Main_Data.pimzu.corrupt"), bad);
  }
}

TEST_F(PimzuStorageManagerTest, ReadFailuresAreNotCachedAndNeverOverwritten) {
  Store::Save<int>(Main_Data, "STAGE_NUM", 6);
  Store::Save<float>(Settings_Data, "VolumeSE", 0.5f);
  const std::string settings = SettingsFile();
  Store::Reset();
  {
    // Reset has just emptied the cache, so each access below has to go to the disk and meets the
    // fault.
    ScopedFileFault fault({FileFault::Op::Read, EIO, 0, ".pimzu"});
    // The second attempt shows that a failed read is not remembered as an empty store: main data
    // throws again and settings return the default again.
    for (int attempt = 0; attempt < 2; ++attempt) {
      EXPECT_THROW(Store::LoadOrDefault<int>(Main_Data, "STAGE_NUM", 1), std::system_error);
      EXPECT_EQ(Store::LoadOrDefault<float>(Settings_Data, "VolumeSE", 1.0f), 1.0f);
    }
    EXPECT_THROW(Store::Save<int>(Main_Data, "STAGE_NUM", 7), std::system_error);
    // Loading settings tolerates the read error, but saving must not. Writing a file built from
    // nothing would lose the stored VolumeSE.
    EXPECT_THROW(Store::Save<bool>(Settings_Data, "EnabledSE", false), std::system_error);
  }
  EXPECT_EQ(SettingsFile(), settings);
  // An I/O error says nothing about the contents, so the file is not set aside as damaged.
  EXPECT_FALSE(std::filesystem::exists(dir_.File("Main_Data.pimzu.corrupt")));
  EXPECT_EQ(Store::Load<int>(Main_Data, "STAGE_NUM"), 6);
  EXPECT_EQ(Store::Load<float>(Settings_Data, "VolumeSE"), 0.5f);
}

TEST_F(PimzuStorageManagerTest, UnwritableValuesAreRefusedBeforeAnythingChanges) {
  Store::Save<float>(Settings_Data, "VolumeBGM", 0.5f);
  const std::string before = SettingsFile();
  // JSON has no form for NaN or infinity.
  EXPECT_THROW(Store::Save<float>(Settings_Data, "VolumeBGM", std::numeric_limits<float>::quiet_NaN()), engine::Exception);
  EXPECT_THROW(Store::Save<float>(Settings_Data, "VolumeSE", -std::numeric_limits<float>::infinity()), engine::Exception);
  // The last byte opens a two-byte UTF-8 sequence that never ends, so the text cannot be stored as
  // valid JSON.
  EXPECT_THROW(Store::Save<std::string>(Settings_Data, "Name", "bad\xC3"), engine::Exception);
  EXPECT_THROW(Store::Save<int>(Settings_Data, "bad\xFF", 1), engine::ArgumentException);
  EXPECT_THROW(Store::SaveRawString(Settings_Data, "\xFF"), engine::ArgumentException);
  EXPECT_EQ(SettingsFile(), before);
  // There was no Reset, so this reads the cache: a refused value must not get into it either.
  EXPECT_EQ(Store::Load<float>(Settings_Data, "VolumeBGM"), 0.5f);
  EXPECT_FALSE(Store::Exists(Settings_Data, "VolumeSE"));
  // Refused before the file is even read.
  dir_.Write("Main_Data.pimzu", "corrupt");
  EXPECT_THROW(Store::Save<float>(Main_Data, "x", std::numeric_limits<float>::infinity()), engine::Exception);
  EXPECT_EQ(MainFile(), "corrupt");
}

TEST_F(PimzuStorageManagerTest, FailedWriteIsReportedAndKeepsTheOldFile) {
  Store::Save<int>(Main_Data, "STAGE_NUM", 2);
  const std::string before = MainFile();
  {
    auto fault = WriteFault(ENOSPC, "Main_Data.pimzu");
    try {
      Store::Save<int>(Main_Data, "STAGE_NUM", 3);
      FAIL() << "a failed save reported success";
    } catch (const std::system_error& e) {
      EXPECT_EQ(e.code().value(), ENOSPC);
      // IsDiskFull returns normally when the exception means a full disk, and throws it again
      // otherwise. The call stands inside the handler because std::current_exception is empty
      // elsewhere.
      EXPECT_NO_THROW(Store::IsDiskFull(std::current_exception(), [] { return "full"; }));
    }
    EXPECT_THROW(Store::Remove(Main_Data, "STAGE_NUM"), std::system_error);
  }
  EXPECT_EQ(MainFile(), before);
  // The cache changes before the write and is not rolled back. The file still holds 2, while in
  // memory the tag went from 2 to 3 and was then removed, so the two differ after a failure.
  EXPECT_FALSE(Store::Exists(Main_Data, "STAGE_NUM")) << "the cache holds the state the failed saves made";
}

TEST_F(PimzuStorageManagerTest, RawStringsBypassTheCache) {
  // Reading the raw text of a missing file throws and does not return an empty string.
  EXPECT_THROW(Store::LoadRawString(Main_Data), std::system_error);
  Store::Save<int>(Main_Data, "STAGE_NUM", 2);
  const std::string other = R"({"target":[{"tag":"STAGE_NUM","data":"{\"target\":[8]}"}]})";
  Store::SaveRawString(Main_Data, other);
  EXPECT_EQ(Store::LoadRawString(Main_Data), other);
  // The raw write changed the file to 8, but the cached 2 still answers until Reset.
  EXPECT_EQ(Store::Load<int>(Main_Data, "STAGE_NUM"), 2);
  Store::Reset();
  EXPECT_EQ(Store::Load<int>(Main_Data, "STAGE_NUM"), 8);
}

TEST_F(PimzuStorageManagerTest, RemoveOfAnAbsentTagWritesNothing) {
  Store::Save<int>(Main_Data, "a", 1);
  Store::Save<int>(Main_Data, "b", 2);
  auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  // Setting the file time an hour back makes a rewrite visible even if the contents come out
  // identical.
  std::filesystem::last_write_time(dir_.File("Main_Data.pimzu"), old);
  Store::Remove(Main_Data, "c");
  EXPECT_EQ(std::filesystem::last_write_time(dir_.File("Main_Data.pimzu")), old);
  Store::Remove(Main_Data, "a");
  EXPECT_EQ(MainFile(), R"({"target":[{"tag":"b","data":"{\"target\":[2]}"}]})");
}

TEST_F(PimzuStorageManagerTest, BackupsLiveInTheStoredPreferences) {
  EXPECT_FALSE(Store::ExistsBackup(Settings_Data, "VolumeSE"));
  EXPECT_EQ(Store::LoadBackup(Settings_Data, "VolumeSE"), "");
  Store::SaveBackup(Settings_Data, "VolumeSE", "0.5");
  // The key joins the category name and the tag with ?tag= between them, so equal tags in two
  // categories stay apart. The value is kept as text.
  EXPECT_EQ(dir_.Read("preferences.json"), R"({"Settings_Data?tag=VolumeSE":"0.5"})");
  {
    // The fault matches the data files but not preferences.json. The main save fails, the backup
    // succeeds, and SaveAndBackup does not throw.
    auto fault = WriteFault(EIO, ".pimzu");
    EXPECT_NO_THROW(Store::SaveAndBackup(Main_Data, "Name", "pim"));
  }
  EXPECT_FALSE(Store::Exists(Main_Data));
  // Drops the preferences in memory, so the next line proves that the backup reached the disk.
  engine::Preferences::Reload();
  EXPECT_EQ(Store::LoadBackup(Main_Data, "Name"), "pim");
  // The reverse case: a failing backup is reported, yet the new value is already in the main
  // store.
  auto fault = WriteFault(EIO, "preferences.json");
  EXPECT_THROW(Store::SaveAndBackup(Main_Data, "Name", "zu"), std::system_error);
  EXPECT_EQ(Store::Load<std::string>(Main_Data, "Name"), "zu");
}

// Neither the generic nor the system category, so its numbers have no errno meaning and have to be
// recognised by value.
class OtherCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "other"; }
  std::string message(int) const override { return "other error"; }
};

TEST_F(PimzuStorageManagerTest, DiskFullIsRecognisedByItsCodes) {
  // An error_code keeps a reference to its category, so the category has to outlive the codes
  // built from it.
  static const OtherCategory other;
  struct Case {
    std::error_code code;
    bool full;
  };
  // The same number can mean different things. On Linux 39 is ENOTEMPTY, which is no full disk in
  // the generic category but counts as one in the other category; 28 is ENOSPC there and is not
  // accepted from the other category. 0x10027 has 39 in its low 16 bits and is accepted as well.
  for (auto c : {Case{{ENOSPC, std::generic_category()}, true}, Case{{EDQUOT, std::generic_category()}, true},
                 Case{{ENOSPC, std::system_category()}, true}, Case{{ENOTEMPTY, std::generic_category()}, false},
                 Case{{EIO, std::generic_category()}, false}, Case{{static_cast<int>(0x80070070), other}, true},
                 Case{{39, other}, true}, Case{{0x10027, other}, true}, Case{{28, other}, false}}) {
    auto ex = std::make_exception_ptr(std::system_error(c.code, "write"));
    if (c.full) {
      EXPECT_NO_THROW(Store::IsDiskFull(ex, [] { return "The disk is full."; })) << c.code.value();
    } else {
      EXPECT_THROW(Store::IsDiskFull(ex, [] { return ""; }), std::system_error) << c.code.value();
    }
  }
  // An exception that is not a system_error has to come out with its own type and message.
  auto other_error = std::make_exception_ptr(engine::InvalidOperationException("x"));
  try {
    Store::IsDiskFull(other_error, [] { return ""; });
    FAIL();
  } catch (const engine::InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "x");
  }
}

// A save loop killed at random moments always leaves a whole file, holding a value at least
// as new as the one seen after the previous kill.
TEST_F(PimzuStorageManagerTest, KilledSavesLeaveTheOldOrTheNewFile) {
  // Makes the file large enough that a partly written one would show up in the full comparison
  // below.
  const std::string padding(8000, 'p');
  Store::Save<int>(Main_Data, "STAGE_NUM", 0);
  Store::Save<std::string>(Main_Data, "Padding", padding);
  // A fixed seed repeats the same delays in each run, though the exact point of each kill still
  // depends on the machine.
  std::mt19937 rng(7);
  int last = 0;
  for (int round = 0; round < 200; ++round) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // The child leaves through _exit or a signal. A normal return would run the test framework and
    // the fixture's destructors a second time, in a copy of the process.
    if (pid == 0) {
      close(ready[0]);
      try {
        // The child inherits the parent's cache through fork, so it drops it and starts from the
        // value in the file.
        Store::Reset();
        int n = Store::Load<int>(Main_Data, "STAGE_NUM");
        Store::Save<int>(Main_Data, "STAGE_NUM", ++n);
        // One save is done: the parent may kill from now on, also in the middle of later saves.
        char one = 1;
        if (write(ready[1], &one, 1) != 1) _exit(4);
        // Has no end of its own. A failing save throws and leads to exit code 3, which the parent
        // tells apart from a kill.
        for (;;) Store::Save<int>(Main_Data, "STAGE_NUM", ++n);
      } catch (...) {
      }
      _exit(3);
    }
    // Once the parent's copy of the write end is closed, a child that dies early closes the pipe.
    // The read below then returns 0 and the round fails without waiting out the timeout.
    close(ready[1]);
    // Wait for the first save (a loaded machine can be slow to fsync), then kill at a random moment.
    pollfd pfd{ready[0], POLLIN, 0};
    ASSERT_EQ(poll(&pfd, 1, 10000), 1) << "the save loop did not start in round " << round;
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    // Waits 0 to 1999 microseconds, so the kills land at different points of a save.
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 2000));
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // True only if a signal ended the child. An exit through _exit would mean that saving or the
    // pipe write failed.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the save loop stopped by itself in round " << round;
    // The saves happened in another process, so the parent's cache knows nothing of them.
    Store::Reset();
    int now = Store::Load<int>(Main_Data, "STAGE_NUM");
    // Equality is allowed here; the final check after the loop makes sure that the number rose at
    // all.
    ASSERT_GE(now, last);
    // Compares the whole file with the text rebuilt from the number just read. A truncated file,
    // or a mix of an old and a new one, would differ somewhere.
    ASSERT_EQ(MainFile(), R"({"target":[{"tag":"STAGE_NUM","data":"{\"target\":[)" + std::to_string(now) +
                              R"(]}"},{"tag":"Padding","data":"{\"target\":[\")" + padding + R"(\"]}"}]})");
    last = now;
  }
  EXPECT_GT(last, 0) << "no save finished";
}

}  // namespace
