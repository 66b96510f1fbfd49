/*
 * Routes log messages to one replaceable sink, with the console as the default. The Debug
 * functions turn text or exceptions into a level and a string and pass them to the file's Write,
 * which picks the sinks from the shared LogState. CaptureSink stores messages for later queries,
 * and ScopedLogCapture installs one for its own lifetime.
 */
#include "engine/base/Debug.h"

#include <cstdio>
#include <cxxabi.h>
#include <typeinfo>

#include "engine/base/Exception.h"

namespace engine {

namespace {

class ConsoleSink : public LogSink {
 public:
  void Write(LogLevel level, std::string_view text) override {
    static constexpr const char* kPrefix[] = {"", "[warning] ", "[error] "};
    std::FILE* out = level == LogLevel::Info ? stdout : stderr;
    // A string_view need not end in a null, so its length is passed as the precision.
    std::fprintf(out, "%s%.*s\n", kPrefix[static_cast<int>(level)], static_cast<int>(text.size()), text.data());
    std::fflush(out);
  }
};

struct LogState {
  std::mutex mutex;
  std::shared_ptr<LogSink> console = std::make_shared<ConsoleSink>();
  std::shared_ptr<LogSink> sink = console;
  bool echo = false;
};

LogState& State() {
  static LogState state;
  return state;
}

void Write(LogLevel level, std::string_view text) {
  auto& s = State();
  // The sinks are copied under the lock and called after it is released. A sink may therefore log
  // or call SetSink itself without deadlock, and the copy keeps it alive if another thread
  // replaces it meanwhile.
  std::shared_ptr<LogSink> sink, echo;
  {
    std::lock_guard lock(s.mutex);
    sink = s.sink;
    // With the console as the sink, an echo would print each line twice.
    if (s.echo && sink != s.console) echo = s.console;
  }
  sink->Write(level, text);
  if (echo) echo->Write(level, text);
}

std::string Demangle(const char* name) {
  int status = 0;
  char* out = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string result = status == 0 && out ? out : name;
  // The demangler allocates with malloc, so the buffer must go to free once it has been copied.
  std::free(out);
  return result;
}

}  // namespace

void CaptureSink::Write(LogLevel level, std::string_view text) {
  std::lock_guard lock(mutex_);
  entries_.push_back({level, std::string(text)});
}

// Returns a copy, so the caller can walk it while other threads go on logging.
std::vector<CaptureSink::Entry> CaptureSink::Entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

std::vector<std::string> CaptureSink::Texts(LogLevel level) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (auto& e : entries_)
    if (e.level == level) out.push_back(e.text);
  return out;
}

int CaptureSink::Count(LogLevel level) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (auto& e : entries_) n += e.level == level;
  return n;
}

bool CaptureSink::Contains(LogLevel level, std::string_view text) const {
  std::lock_guard lock(mutex_);
  for (auto& e : entries_)
    if (e.level == level && e.text.find(text) != std::string::npos) return true;
  return false;
}

void CaptureSink::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

namespace Debug {

void Log(std::string_view text) { Write(LogLevel::Info, text); }
void LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void LogError(std::string_view text) { Write(LogLevel::Error, text); }

std::string DescribeException(const std::exception& e) {
  if (auto* ours = dynamic_cast<const Exception*>(&e)) return std::string(ours->TypeName()) + ": " + ours->what();
  return Demangle(typeid(e).name()) + ": " + e.what();
}

void LogException(const std::exception& e) { Write(LogLevel::Error, DescribeException(e)); }

void LogException(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    LogException(ex);
  } catch (...) {
    Write(LogLevel::Error, "Exception: unknown exception");
  }
}

// A null sink selects the console. The previous sink is returned so that the caller can put it
// back.
std::shared_ptr<LogSink> SetSink(std::shared_ptr<LogSink> sink) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  auto previous = s.sink;
  s.sink = sink ? std::move(sink) : s.console;
  return previous;
}

void SetEcho(bool echo) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.echo = echo;
}

}  // namespace Debug

ScopedLogCapture::ScopedLogCapture() : sink_(std::make_shared<CaptureSink>()) { previous_ = Debug::SetSink(sink_); }
// Nested captures must end in reverse order, since each restores the sink it found.
ScopedLogCapture::~ScopedLogCapture() { Debug::SetSink(previous_); }

}  // namespace engine
