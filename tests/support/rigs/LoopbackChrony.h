#pragma once
// A real NTP server for one test or benchmark: chronyd on 127.0.0.1 at a free port, serving
// the machine's own clock as a local reference (stratum 8). It never controls the system
// clock (-x), opens no command port, keeps its pid, drift and log files in a temporary
// folder of its own, drops root privileges when started as root (-U when not), and is
// stopped by its pid when the object goes, also when the test failed.
#include <sys/types.h>

#include <string>

namespace rigs {

class LoopbackChrony {
 public:
  // Throws std::runtime_error, with chronyd's log, when it cannot be started or never answers.
  LoopbackChrony();
  ~LoopbackChrony();
  LoopbackChrony(const LoopbackChrony&) = delete;
  LoopbackChrony& operator=(const LoopbackChrony&) = delete;

  static constexpr const char* kHost = "127.0.0.1";
  int port() const { return port_; }
  pid_t pid() const { return pid_; }
  std::string Log() const;

 private:
  bool StartOn(int port);
  bool Answers(int timeoutMs) const;
  void Stop();

  std::string dir_;
  int port_ = 0;
  pid_t pid_ = -1;
};

}  // namespace rigs
