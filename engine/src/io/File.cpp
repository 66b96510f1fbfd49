/*
 * File access over POSIX calls, with failures thrown as std::system_error carrying the errno
 * value. Whole-file writes share AtomicWrite, which fills a temporary file beside the target,
 * flushes it and renames it into place, so readers find either the old content or the new. Reads,
 * writes and appends first ask a shared table for a fault set up by ScopedFileFault and, if one
 * matches, fail with its error.
 */
#include "engine/io/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <random>
#include <system_error>

#include "engine/datetime/TimeSpan.h"

namespace engine {

namespace {

[[noreturn]] void Throw(int error, const std::string& what, const std::string& path) {
  throw std::system_error(error, std::generic_category(), what + " " + path);
}

struct FaultTable {
  std::mutex mutex;
  std::vector<std::optional<FileFault>> faults;
};
FaultTable& Faults() {
  static FaultTable table;
  return table;
}

std::string_view NameOf(std::string_view path) {
  auto slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The newest matching fault wins, and slots already emptied are skipped. The suffix is compared
// with the last path component alone. The result is a copy, so it stays valid after the lock is
// released.
std::optional<FileFault> FaultFor(FileFault::Op op, std::string_view path) {
  auto& t = Faults();
  std::lock_guard lock(t.mutex);
  for (auto it = t.faults.rbegin(); it != t.faults.rend(); ++it)
    if (*it && (*it)->op == op && NameOf(path).ends_with((*it)->nameSuffix)) return *it;
  return std::nullopt;
}

// "x/y/a.txt" gives "x/y", "/a.txt" gives "/" and "a.txt" gives ".".
std::string FolderOf(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Owns one descriptor and closes it on every way out, exceptions included; a negative value means
// none. Copying is disabled so that a descriptor is not closed twice.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Close reports deferred write errors (NFS and the like), so it is checked.
  int Close() {
    int fd = fd_;
    // Cleared even if close fails: the number may already belong to another file, which the
    // destructor must not close.
    fd_ = -1;
    return ::close(fd);
  }

 private:
  int fd_;
};

void WriteFully(int fd, const std::uint8_t* data, std::size_t size, const std::string& path) {
  while (size > 0) {
    // write may take fewer bytes than asked, so the loop goes on from where it stopped; a call
    // interrupted by a signal is repeated.
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      Throw(errno, "Cannot write", path);
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

// The process id, a random salt and a counter keep names apart between processes and threads. With
// id 42, salt 1f and counter 0, "/data/a.json" becomes "/data/.a.json.42.1f.0.tmp". It must be in
// the target's folder, since rename cannot cross file systems.
std::string TempNameFor(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  static const unsigned salt = std::random_device{}();
  char suffix[48];
  std::snprintf(suffix, sizeof suffix, ".%d.%x.%u.tmp", static_cast<int>(::getpid()), salt, counter++);
  std::string folder = FolderOf(path);
  std::string name(NameOf(path));
  return (folder == "/" ? "" : folder) + "/." + name + suffix;
}

void AtomicWrite(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::optional<FileFault> fault = FaultFor(FileFault::Op::Write, path);
  std::string temp;
  int fd = -1;
  for (int attempt = 0; fd < 0; ++attempt) {
    temp = TempNameFor(path);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // O_EXCL refuses a file that already exists. Such a clash is retried under a new name, ten
    // tries in all; other errors throw at once.
    if (fd < 0 && (errno != EEXIST || attempt > 8)) Throw(errno, "Cannot create", temp);
  }
  Fd file(fd);
  try {
    if (fault) {
      // Leaves a partial temporary file as a real failure would; the handler below removes it and
      // the target stays as it was.
      WriteFully(file.get(), data, std::min(size, fault->afterBytes), temp);
      Throw(fault->error, "Cannot write", path);
    }
    WriteFully(file.get(), data, size, temp);
    // The data has to reach the disk before the rename, or a crash could leave the target's name
    // on incomplete content.
    if (::fsync(file.get()) != 0) Throw(errno, "Cannot flush", temp);
    if (file.Close() != 0) Throw(errno, "Cannot close", temp);
    if (::rename(temp.c_str(), path.c_str()) != 0) Throw(errno, "Cannot replace", path);
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
  // The rename itself reaches the disk only with the folder's entry.
  Fd folder(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // A folder that cannot be opened, or a file system that cannot sync folders (EINVAL), is let
  // through. If this throws, the new content is already in place.
  if (folder.get() >= 0 && ::fsync(folder.get()) != 0 && errno != EINVAL) Throw(errno, "Cannot flush the folder of", path);
}

struct stat StatOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) Throw(errno, "Cannot read the attributes of", path);
  return st;
}

}  // namespace

// False for folders; a symbolic link counts as the file it points to.
bool File::Exists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void File::Delete(const std::string& path) {
  // A file that is already gone counts as deleted.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) Throw(errno, "Cannot delete", path);
}

std::vector<std::uint8_t> File::ReadAllBytes(const std::string& path) {
  if (auto fault = FaultFor(FileFault::Op::Read, path)) Throw(fault->error, "Cannot read", path);
  Fd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) Throw(errno, "Cannot open", path);
  struct stat st {};
  if (::fstat(file.get(), &st) != 0) Throw(errno, "Cannot read", path);
  // Opening a folder read-only succeeds, so it is refused here.
  if (S_ISDIR(st.st_mode)) Throw(EISDIR, "Cannot read", path);
  std::vector<std::uint8_t> out;
  // The size is just a hint for the allocation; reading goes on until end of file, so a file that
  // grows or reports size 0 is still read.
  if (st.st_size > 0) out.reserve(static_cast<std::size_t>(st.st_size));
  std::uint8_t buffer[65536];
  for (;;) {
    ssize_t n = ::read(file.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      Throw(errno, "Cannot read", path);
    }
    if (n == 0) break;
    out.insert(out.end(), buffer, buffer + n);
  }
  return out;
}

std::string File::ReadAllText(const std::string& path) {
  std::vector<std::uint8_t> bytes = ReadAllBytes(path);
  // Drops a leading UTF-8 byte order mark, which would otherwise end up in the text.
  std::size_t skip = bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF ? 3 : 0;
  return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(skip), bytes.end());
}

void File::WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
  AtomicWrite(path, bytes.data(), bytes.size());
}

void File::WriteAllText(const std::string& path, std::string_view text) {
  AtomicWrite(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

// Writes straight to the file, without a temporary one, so bytes written before a failure remain.
void File::AppendAllText(const std::string& path, std::string_view text) {
  std::optional<FileFault> fault = FaultFor(FileFault::Op::Write, path);
  Fd file(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666));
  if (file.get() < 0) Throw(errno, "Cannot open", path);
  const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
  if (fault) {
    WriteFully(file.get(), data, std::min(text.size(), fault->afterBytes), path);
    Throw(fault->error, "Cannot write", path);
  }
  WriteFully(file.get(), data, text.size(), path);
  if (file.Close() != 0) Throw(errno, "Cannot close", path);
}

void File::Move(const std::string& from, const std::string& to) {
  // rename replaces an existing target; between file systems it fails and throws.
  if (::rename(from.c_str(), to.c_str()) != 0) Throw(errno, "Cannot move " + from + " to", to);
}

DateTime File::GetLastWriteTimeUtc(const std::string& path) {
  struct stat st = StatOf(path);
  // A tick is 100 ns, so 250 ns counts as 2 ticks.
  std::int64_t ticks = DateTime::UnixEpochTicks + static_cast<std::int64_t>(st.st_mtim.tv_sec) * TimeSpan::TicksPerSecond +
                       st.st_mtim.tv_nsec / 100;
  return DateTime(ticks, DateTimeKind::Utc);
}

DateTime File::GetLastWriteTime(const std::string& path) { return GetLastWriteTimeUtc(path).ToLocalTime(); }

ScopedFileFault::ScopedFileFault(FileFault fault) {
  auto& t = Faults();
  std::lock_guard lock(t.mutex);
  t.faults.push_back(std::move(fault));
  index_ = t.faults.size() - 1;
}

ScopedFileFault::~ScopedFileFault() {
  auto& t = Faults();
  std::lock_guard lock(t.mutex);
  // The slot is emptied, not erased, because other live faults hold indices into the vector. With
  // faults 0 and 1, ending 0 first keeps both slots; ending 1 then removes both from the tail.
  t.faults[index_].reset();
  while (!t.faults.empty() && !t.faults.back()) t.faults.pop_back();
}

}  // namespace engine
