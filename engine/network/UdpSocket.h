#pragma once
// A UDP socket of one address family. Errors throw std::system_error; a connected socket
// reports ECONNREFUSED when the peer's port is closed (ICMP unreachable).
//
// Threads: one thread owns the socket and does everything with it; Shutdown alone may be
// called from another thread, and wakes a receive blocked there. The descriptor closes with
// the object, so a socket shared between threads is held through std::shared_ptr and closes
// when its last owner lets go: no thread ever touches a freed or reused descriptor.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/network/IPEndPoint.h"

namespace engine {

class UdpSocket {
 public:
  explicit UdpSocket(AddressFamily family);
  ~UdpSocket();
  UdpSocket(const UdpSocket&) = delete;
  UdpSocket& operator=(const UdpSocket&) = delete;

  AddressFamily family() const { return family_; }

  // Port 0 picks a free port; LocalEndPoint tells which.
  void Bind(const IPEndPoint& local);
  IPEndPoint LocalEndPoint() const;
  // Fixes the peer: Send goes there and only its datagrams are received.
  void Connect(const IPEndPoint& remote);

  void Send(std::span<const std::uint8_t> datagram);
  void SendTo(std::span<const std::uint8_t> datagram, const IPEndPoint& remote);

  // Waits up to timeoutMs (below 0: without limit) for one datagram and copies as much of it
  // as fits; gives its stored length (0 for an empty datagram), or none on time-out. After
  // Shutdown it throws std::system_error with std::errc::operation_canceled.
  std::optional<std::size_t> Receive(std::span<std::uint8_t> buffer, int timeoutMs);
  std::optional<std::size_t> ReceiveFrom(std::span<std::uint8_t> buffer, int timeoutMs, IPEndPoint& from);

  // Ends all further traffic and wakes a blocked receive; any thread, any number of times.
  // Closing would not wake it, which is why only the owner closes.
  void Shutdown();
  bool isShutdown() const { return shutdown_.load(std::memory_order_acquire); }

 private:
  std::optional<std::size_t> ReceiveImpl(std::span<std::uint8_t> buffer, int timeoutMs, IPEndPoint* from);
  void ThrowIfShutdown() const;

  int fd_ = -1;
  AddressFamily family_;
  std::atomic<bool> shutdown_{false};
};

}  // namespace engine
