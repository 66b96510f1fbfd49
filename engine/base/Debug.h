#pragma once
// The log: three levels plus exceptions, thread-safe, texts kept verbatim. Tests swap the
// console sink for a capturing one and assert exact lines.
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, std::string_view text) = 0;
};

// Collects every line; thread-safe.
class CaptureSink : public LogSink {
 public:
  struct Entry {
    LogLevel level;
    std::string text;
  };
  void Write(LogLevel level, std::string_view text) override;
  std::vector<Entry> Entries() const;
  std::vector<std::string> Texts(LogLevel level) const;
  int Count(LogLevel level) const;
  bool Contains(LogLevel level, std::string_view text) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
};

namespace Debug {
void Log(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);
// Error level, "<Type>: <message>".
void LogException(const std::exception& e);
void LogException(std::exception_ptr e);
std::string DescribeException(const std::exception& e);

// Replaces the sink (nullptr restores the console); returns the previous one.
std::shared_ptr<LogSink> SetSink(std::shared_ptr<LogSink> sink);
// Also echo to the console while a capture sink is installed (off by default).
void SetEcho(bool echo);
}  // namespace Debug

// Installs a CaptureSink for its lifetime.
class ScopedLogCapture {
 public:
  ScopedLogCapture();
  ~ScopedLogCapture();
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
  CaptureSink& sink() { return *sink_; }
  CaptureSink* operator->() { return sink_.get(); }

 private:
  std::shared_ptr<CaptureSink> sink_;
  std::shared_ptr<LogSink> previous_;
};

}  // namespace engine
