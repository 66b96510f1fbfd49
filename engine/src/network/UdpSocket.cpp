#include "engine/network/UdpSocket.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <system_error>

#include "engine/src/network/SocketAddress.h"

namespace engine {

namespace {

[[noreturn]] void ThrowErrno(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

void CheckFamily(AddressFamily socketFamily, const IPEndPoint& endpoint) {
  if (endpoint.address.family() != socketFamily)
    throw std::system_error(EAFNOSUPPORT, std::generic_category(), "address of another family");
}

}  // namespace

UdpSocket::UdpSocket(AddressFamily family) : family_(family) {
  fd_ = ::socket(network_detail::NativeFamily(family), SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
  if (fd_ < 0) ThrowErrno("socket");
  if (family == AddressFamily::InterNetworkV6) {
    const int only = 1;  // an IPv6 socket speaks IPv6 only, never mapped IPv4
    ::setsockopt(fd_, IPPROTO_IPV6, IPV6_V6ONLY, &only, sizeof only);
  }
}

UdpSocket::~UdpSocket() {
  if (fd_ >= 0) ::close(fd_);
}

void UdpSocket::Bind(const IPEndPoint& local) {
  CheckFamily(family_, local);
  sockaddr_storage storage;
  const socklen_t length = network_detail::ToNative(local, storage);
  if (::bind(fd_, reinterpret_cast<sockaddr*>(&storage), length) != 0) ThrowErrno("bind");
}

IPEndPoint UdpSocket::LocalEndPoint() const {
  sockaddr_storage storage{};
  socklen_t length = sizeof storage;
  if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&storage), &length) != 0) ThrowErrno("getsockname");
  IPEndPoint endpoint;
  network_detail::FromNative(reinterpret_cast<sockaddr*>(&storage), endpoint);
  return endpoint;
}

void UdpSocket::Connect(const IPEndPoint& remote) {
  ThrowIfShutdown();
  CheckFamily(family_, remote);
  sockaddr_storage storage;
  const socklen_t length = network_detail::ToNative(remote, storage);
  if (::connect(fd_, reinterpret_cast<sockaddr*>(&storage), length) != 0) ThrowErrno("connect");
}

void UdpSocket::Send(std::span<const std::uint8_t> datagram) {
  ThrowIfShutdown();
  const ssize_t sent = ::send(fd_, datagram.data(), datagram.size(), MSG_NOSIGNAL);
  if (sent < 0) ThrowErrno("send");
}

void UdpSocket::SendTo(std::span<const std::uint8_t> datagram, const IPEndPoint& remote) {
  ThrowIfShutdown();
  CheckFamily(family_, remote);
  sockaddr_storage storage;
  const socklen_t length = network_detail::ToNative(remote, storage);
  const ssize_t sent =
      ::sendto(fd_, datagram.data(), datagram.size(), MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&storage), length);
  if (sent < 0) ThrowErrno("sendto");
}

std::optional<std::size_t> UdpSocket::Receive(std::span<std::uint8_t> buffer, int timeoutMs) {
  return ReceiveImpl(buffer, timeoutMs, nullptr);
}

std::optional<std::size_t> UdpSocket::ReceiveFrom(std::span<std::uint8_t> buffer, int timeoutMs, IPEndPoint& from) {
  return ReceiveImpl(buffer, timeoutMs, &from);
}

std::optional<std::size_t> UdpSocket::ReceiveImpl(std::span<std::uint8_t> buffer, int timeoutMs, IPEndPoint* from) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
  for (;;) {
    ThrowIfShutdown();
    int wait = -1;
    if (timeoutMs >= 0) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
      wait = left > 0 ? static_cast<int>(left) : 0;
    }
    pollfd p{fd_, POLLIN, 0};
    const int ready = ::poll(&p, 1, wait);
    if (ready < 0) {
      if (errno == EINTR) continue;
      ThrowErrno("poll");
    }
    // A shutdown wakes the poll as if a datagram were there; it reads as cancellation, never
    // as an empty datagram.
    ThrowIfShutdown();
    if (ready == 0) {
      if (timeoutMs >= 0 && Clock::now() >= deadline) return std::nullopt;
      continue;
    }
    sockaddr_storage storage{};
    socklen_t length = sizeof storage;
    const ssize_t got = ::recvfrom(fd_, buffer.data(), buffer.size(), MSG_DONTWAIT,
                                   from ? reinterpret_cast<sockaddr*>(&storage) : nullptr, from ? &length : nullptr);
    if (got < 0) {
      if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
      ThrowErrno("recv");
    }
    ThrowIfShutdown();
    if (from) network_detail::FromNative(reinterpret_cast<sockaddr*>(&storage), *from);
    return static_cast<std::size_t>(got);
  }
}

void UdpSocket::Shutdown() {
  shutdown_.store(true, std::memory_order_release);
  // ENOTCONN on an unconnected socket; the kernel wakes its waiters all the same.
  ::shutdown(fd_, SHUT_RDWR);
}

void UdpSocket::ThrowIfShutdown() const {
  if (isShutdown()) throw std::system_error(std::make_error_code(std::errc::operation_canceled));
}

}  // namespace engine
