/*
 * Runs a real chronyd as a child process and talks NTP to it over loopback. The constructor
 * prepares a private folder, then StartOn writes a config, spawns the server and polls Answers
 * until a valid reply arrives, with up to five attempts, each on a newly probed port. pid_ ties
 * the steps together: it is above 0 while there is a child to stop and -1 once that child has been
 * reaped.
 */
#include "tests/support/rigs/LoopbackChrony.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/network/UdpSocket.h"
#include "pimzu/ApiRequest/NtpPacket.h"

extern char** environ;

namespace rigs {

namespace {

std::string FindChronyd() {
  for (const char* p : {"/usr/sbin/chronyd", "/sbin/chronyd", "/usr/bin/chronyd"})
    if (access(p, X_OK) == 0) return p;
  return {};
}

// A port the kernel just handed out and took back; chronyd binds it next.
int FreeUdpPort() {
  engine::UdpSocket probe(engine::AddressFamily::InterNetwork);
  probe.Bind({engine::IPAddress::Loopback(), 0});
  return probe.LocalEndPoint().port;
}

}  // namespace

LoopbackChrony::LoopbackChrony() {
  const std::string chronyd = FindChronyd();
  if (chronyd.empty()) throw std::runtime_error("chronyd is not installed (./dev setup installs chrony)");
  std::string pattern = (std::filesystem::temp_directory_path() / "sandgame-chrony-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  dir_ = pattern;
  // Started as root, chronyd drops to its own user, which must still write its files here.
  if (geteuid() == 0)
    if (const passwd* user = getpwnam("_chrony")) {
      if (chown(dir_.c_str(), user->pw_uid, user->pw_gid) != 0) {
        // Left to root: chronyd then only fails to write its drift file at exit.
      }
    }
  // Another process may take the port between the probe and chronyd's bind: try again.
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (StartOn(FreeUdpPort())) return;
  }
  // A constructor that throws gets no destructor call, so the child and the folder are cleaned up
  // here. The log is read first because it lies in that folder.
  const std::string log = Log();
  Stop();
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
  throw std::runtime_error("chronyd did not answer on loopback:\n" + log);
}

LoopbackChrony::~LoopbackChrony() {
  Stop();
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

bool LoopbackChrony::StartOn(int port) {
  // An earlier attempt that timed out leaves its child running; it must end before pid_ is
  // overwritten.
  Stop();
  port_ = port;
  const std::string config = dir_ + "/chrony.conf";
  {
    // The inner block closes the stream, so the config is on disk in full before chronyd starts.
    std::ofstream out(config, std::ios::trunc);
    out << "bindaddress 127.0.0.1\n"
        << "port " << port << "\n"
        << "local stratum 8\n"
        << "cmdport 0\n"
        << "allow 127.0.0.1\n"
        << "pidfile " << dir_ << "/chronyd.pid\n"
        << "driftfile " << dir_ << "/chrony.drift\n";
  }
  // -d keeps chronyd in the foreground, so the spawned pid is the server itself and its messages
  // go to stderr, which is redirected below.
  std::vector<std::string> args{FindChronyd(), "-x", "-d", "-f", config};
  if (geteuid() != 0) args.insert(args.begin() + 1, "-U");
  // argv points into the strings of args, so args must not change between here and the spawn.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  const std::string log = dir_ + "/chronyd.log";
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  // Actions run in the order added: stdout must already be the log when stderr is made a copy of
  // it. O_APPEND keeps the output of earlier attempts.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error("cannot start chronyd");
  pid_ = pid;

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {  // exited: the port was taken, or worse
      // The child is reaped and its pid may be reused, so -1 keeps Stop from signalling an
      // unrelated process.
      pid_ = -1;
      return false;
    }
    if (Answers(100)) return true;
  }
  return false;
}

// Sends one request and returns true only if ReadReply accepts the answer for the same nonce; a
// timeout gives false.
bool LoopbackChrony::Answers(int timeoutMs) const {
  try {
    engine::UdpSocket socket(engine::AddressFamily::InterNetwork);
    socket.Connect({engine::IPAddress::Loopback(), static_cast<std::uint16_t>(port_)});
    const std::uint64_t nonce = 0x5EED5EED12345678ULL;
    socket.Send(NtpPacket::MakeRequest(nonce));
    std::array<std::uint8_t, 512> buffer{};
    const auto n = socket.Receive(buffer, timeoutMs);
    return n && NtpPacket::ReadReply(std::span(buffer.data(), *n), nonce).has_value();
  } catch (const std::system_error&) {
    // Refused while chronyd is still binding its socket.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return false;
  }
}

void LoopbackChrony::Stop() {
  // Makes repeated calls harmless, and keeps 0 or -1 from reaching kill, where they would address
  // many processes at once.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  int status = 0;
  while (waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      // After 3 seconds the polite request is given up. SIGKILL cannot be ignored, so the blocking
      // waitpid can then reap the child.
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  pid_ = -1;
}

std::string LoopbackChrony::Log() const {
  std::ifstream in(dir_ + "/chronyd.log");
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace rigs
