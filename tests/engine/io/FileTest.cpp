/*
 * Checks file reading, writing, appending and moving against a real temporary folder. Failures are
 * compared by the errno value inside the thrown system_error, and disk errors are simulated with a
 * ScopedFileFault that lasts as long as its scope.
 */
#include "engine/io/File.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <system_error>

#include "tests/support/TempDataDir.h"

using engine::File;
using engine::FileFault;
using engine::ScopedFileFault;

namespace {

class FileTest : public ::testing::Test {
 protected:
  testing_support::TempDataDir dir_;
  // Built from dir_, so it must stay declared after it.
  std::string path_ = dir_.File("a.txt");

  int EntryCount() const {
    int n = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir_.path())) ++n;
    return n;
  }
  // Returns 0 when nothing was thrown. Exceptions other than system_error pass through and fail
  // the test.
  static int ErrorOf(const std::function<void()>& fn) {
    try {
      fn();
    } catch (const std::system_error& e) {
      return e.code().value();
    }
    return 0;
  }
};

TEST_F(FileTest, WriteReplacesWholeFileAndLeavesNoTemporary) {
  File::WriteAllText(path_, "a much longer first content");
  // Shorter than the first text, so leftover bytes of the old content would be noticed.
  File::WriteAllText(path_, "short");
  EXPECT_EQ(dir_.Read("a.txt"), "short");
  EXPECT_EQ(EntryCount(), 1);
  File::WriteAllText(path_, "");
  EXPECT_EQ(dir_.Read("a.txt"), "");
  EXPECT_TRUE(File::Exists(path_));
}

TEST_F(FileTest, ReadAllTextDropsOnlyALeadingByteOrderMark) {
  dir_.Write("a.txt", "\xEF\xBB\xBF{}\xEF\xBB\xBF");
  // Three bytes of mark, two of braces and three of mark make 8; the text loses only the first
  // three.
  EXPECT_EQ(File::ReadAllText(path_), "{}\xEF\xBB\xBF");
  EXPECT_EQ(File::ReadAllBytes(path_).size(), 8u);
  // Two of the mark's three bytes are not a mark and stay in the text.
  dir_.Write("a.txt", "\xEF\xBB");
  EXPECT_EQ(File::ReadAllText(path_), "\xEF\xBB");
}

TEST_F(FileTest, ErrorsCarryErrno) {
  EXPECT_EQ(ErrorOf([&] { File::ReadAllText(dir_.File("missing")); }), ENOENT);
  EXPECT_EQ(ErrorOf([&] { File::ReadAllText(dir_.path()); }), EISDIR);
  EXPECT_EQ(ErrorOf([&] { File::WriteAllText(dir_.File("no/such/folder.txt"), "x"); }), ENOENT);
  EXPECT_EQ(ErrorOf([&] { File::GetLastWriteTimeUtc(dir_.File("missing")); }), ENOENT);
  EXPECT_NO_THROW(File::Delete(dir_.File("missing")));
  EXPECT_FALSE(File::Exists(dir_.path()));  // a folder is not a file
}

TEST_F(FileTest, FailedWriteKeepsTheOldFile) {
  File::WriteAllText(path_, "old");
  // The text is 11 characters long, so the last case, with 100, checks that the error is still
  // reported when the count lies beyond the content.
  for (auto [error, after] : {std::pair{ENOSPC, std::size_t{0}}, {EIO, 2}, {EDQUOT, 100}}) {
    ScopedFileFault fault({FileFault::Op::Write, error, after, ""});
    EXPECT_EQ(ErrorOf([&] { File::WriteAllText(path_, "new content"); }), error);
    EXPECT_EQ(dir_.Read("a.txt"), "old");
    EXPECT_EQ(EntryCount(), 1) << "temporary file left behind";
  }
  // The fault ended with the loop body, so writing works again.
  File::WriteAllText(path_, "new");
  EXPECT_EQ(dir_.Read("a.txt"), "new");
}

TEST_F(FileTest, FaultsMatchByNameAndOperation) {
  ScopedFileFault fault({FileFault::Op::Read, EACCES, 0, ".pimzu"});
  // The name matches but the operation is a write, so this succeeds; reading a.txt below has the
  // right operation but another name.
  File::WriteAllText(dir_.File("x.pimzu"), "x");
  File::WriteAllText(path_, "y");
  EXPECT_EQ(ErrorOf([&] { File::ReadAllText(dir_.File("x.pimzu")); }), EACCES);
  EXPECT_EQ(File::ReadAllText(path_), "y");
}

TEST_F(FileTest, AppendAddsToTheEnd) {
  // The file does not exist yet; the first append creates it.
  File::AppendAllText(path_, "one\n");
  File::AppendAllText(path_, "two\n");
  EXPECT_EQ(dir_.Read("a.txt"), "one\ntwo\n");
}

TEST_F(FileTest, MoveAndLastWriteTime) {
  File::WriteAllText(path_, "x");
  auto before = engine::DateTime::UtcNow();
  auto written = File::GetLastWriteTimeUtc(path_);
  EXPECT_LT((before - written).TotalSeconds(), 5.0);
  File::Move(path_, dir_.File("b.txt"));
  EXPECT_FALSE(File::Exists(path_));
  EXPECT_EQ(dir_.Read("b.txt"), "x");
  // Moving keeps the write time of the content.
  EXPECT_EQ(File::GetLastWriteTimeUtc(dir_.File("b.txt")), written);
}

}  // namespace
