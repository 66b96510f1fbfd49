#pragma once
// Whole-file reads and writes. Writes replace the file atomically: the bytes go to a
// temporary file in the same folder, which is flushed to disk and renamed over the target,
// then the folder itself is synced, so a crash leaves either the old file or the new one.
// Failures throw std::system_error carrying errno (a full disk is ENOSPC or EDQUOT).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/datetime/DateTime.h"

namespace engine {

class File {
 public:
  static bool Exists(const std::string& path);
  // A missing file is not an error.
  static void Delete(const std::string& path);
  static std::vector<std::uint8_t> ReadAllBytes(const std::string& path);
  // A leading UTF-8 byte-order mark is dropped; the bytes are not otherwise checked.
  static std::string ReadAllText(const std::string& path);
  static void WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes);
  static void WriteAllText(const std::string& path, std::string_view text);
  // One write with O_APPEND (for line logs); not atomic as a whole file, but a line never
  // interleaves with another writer's.
  static void AppendAllText(const std::string& path, std::string_view text);
  // Renames, replacing any file at `to`.
  static void Move(const std::string& from, const std::string& to);
  static DateTime GetLastWriteTimeUtc(const std::string& path);
  static DateTime GetLastWriteTime(const std::string& path);  // local time
};

// Fault seam for tests: while installed, reads or writes of matching paths fail.
struct FileFault {
  enum class Op { Read, Write };
  Op op = Op::Write;
  int error = 5;  // errno to fail with (EIO by default; ENOSPC for a full disk)
  // Writes only: this many bytes reach the temporary file before the failure.
  std::size_t afterBytes = 0;
  // Only paths whose file name ends with this text (all paths when empty).
  std::string nameSuffix;
};

class ScopedFileFault {
 public:
  explicit ScopedFileFault(FileFault fault);
  ~ScopedFileFault();
  ScopedFileFault(const ScopedFileFault&) = delete;
  ScopedFileFault& operator=(const ScopedFileFault&) = delete;

 private:
  std::size_t index_;
};

}  // namespace engine
