/*
 * Exercises UDP sockets over the loopback interface: connected exchange, time-outs, truncation,
 * shutdown and error codes. Servers bind to port 0 and clients learn the real port from
 * LocalEndPoint, so binding has to come before any client is connected. Receive has three outcomes
 * that the tests keep apart: a byte count, nullopt for a time-out, and a std::system_error, which
 * CodeOf turns into a comparable value.
 */
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <future>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/network/UdpSocket.h"

using namespace engine;

namespace {

std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

IPAddress LoopbackOf(AddressFamily family) {
  return family == AddressFamily::InterNetwork ? IPAddress::Loopback() : IPAddress::IPv6Loopback();
}

// Runs fn and returns the code of the std::system_error it throws, or the zero errc when it
// returns normally. Only the number is kept, not the error category; exceptions of another type
// pass through to the test.
std::errc CodeOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::system_error& e) {
    return static_cast<std::errc>(e.code().value());
  }
  return std::errc{};
}

}  // namespace

class UdpSocketFamilies : public ::testing::TestWithParam<AddressFamily> {};

TEST_P(UdpSocketFamilies, ConnectedExchangeOnLoopback) {
  const AddressFamily family = GetParam();
  UdpSocket server(family);
  // Port 0 lets the system pick a free port, so the test does not depend on a fixed one being
  // available.
  server.Bind({LoopbackOf(family), 0});
  const IPEndPoint at = server.LocalEndPoint();
  ASSERT_NE(at.port, 0);
  EXPECT_EQ(at.address, LoopbackOf(family));

  UdpSocket client(family);
  client.Connect(at);
  client.Send(Bytes("ping"));
  std::array<std::uint8_t, 64> buffer{};
  IPEndPoint from;
  ASSERT_EQ(server.ReceiveFrom(buffer, 2000, from), 4u);
  EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + 4), "ping");
  EXPECT_EQ(from, client.LocalEndPoint());

  // A stranger's datagram never reaches a connected socket; the peer's does.
  UdpSocket stranger(family);
  // The stranger sends before the server, and "noise" is as long as "pong!", so the text
  // comparison is what tells the two apart. The final short Receive shows that the noise was not
  // queued behind the reply either.
  stranger.SendTo(Bytes("noise"), client.LocalEndPoint());
  server.SendTo(Bytes("pong!"), from);
  ASSERT_EQ(client.Receive(buffer, 2000), 5u);
  EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + 5), "pong!");
  EXPECT_EQ(client.Receive(buffer, 20), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Loopback, UdpSocketFamilies,
                         ::testing::Values(AddressFamily::InterNetwork, AddressFamily::InterNetworkV6),
                         [](const auto& info) { return info.param == AddressFamily::InterNetwork ? "IPv4" : "IPv6"; });

TEST(UdpSocket, ReceiveTimesOutAndKeepsEmptyAndOversizedDatagramsApart) {
  UdpSocket server(AddressFamily::InterNetwork);
  server.Bind({IPAddress::Loopback(), 0});
  std::array<std::uint8_t, 4> small{};
  EXPECT_EQ(server.Receive(small, 30), std::nullopt);

  UdpSocket client(AddressFamily::InterNetwork);
  client.Connect(server.LocalEndPoint());
  // The order counts: the empty datagram has to be read first as 0 bytes, then the 16-byte one
  // fills the 4-byte buffer.
  client.Send({});
  client.Send(Bytes("longer than four"));
  EXPECT_EQ(server.Receive(small, 2000), 0u);  // an empty datagram is not a time-out or a shutdown
  EXPECT_EQ(server.Receive(small, 2000), 4u);  // cut to the buffer
  EXPECT_EQ(std::string(small.begin(), small.end()), "long");
  EXPECT_EQ(server.Receive(small, 0), std::nullopt);  // the rest of it is gone
}

TEST(UdpSocket, ShutdownFromAnotherThreadWakesABlockedReceive) {
  // Neither value can end the wait within the ten seconds allowed below, so a receiver that is
  // ready in time was woken by the shutdown.
  for (const int timeoutMs : {-1, 60000}) {
    auto socket = std::make_shared<UdpSocket>(AddressFamily::InterNetwork);
    socket->Bind({IPAddress::Loopback(), 0});
    const auto start = std::chrono::steady_clock::now();
    auto receiver = std::async(std::launch::async, [socket, timeoutMs] {
      std::array<std::uint8_t, 48> buffer{};
      return CodeOf([&] { socket->Receive(buffer, timeoutMs); });
    });
    // Gives the other thread time to block inside Receive, which is the situation under test.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    socket->Shutdown();
    ASSERT_EQ(receiver.wait_for(std::chrono::seconds(10)), std::future_status::ready) << timeoutMs;
    EXPECT_EQ(receiver.get(), std::errc::operation_canceled);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  }
}

TEST(UdpSocket, AfterShutdownEverythingReportsCancellation) {
  UdpSocket socket(AddressFamily::InterNetwork);
  socket.Bind({IPAddress::Loopback(), 0});
  socket.Shutdown();
  socket.Shutdown();  // again: harmless
  EXPECT_TRUE(socket.isShutdown());
  std::array<std::uint8_t, 8> buffer{};
  EXPECT_EQ(CodeOf([&] { socket.Receive(buffer, 1000); }), std::errc::operation_canceled);
  EXPECT_EQ(CodeOf([&] { socket.SendTo(Bytes("x"), socket.LocalEndPoint()); }), std::errc::operation_canceled);
  EXPECT_EQ(CodeOf([&] { socket.Connect(socket.LocalEndPoint()); }), std::errc::operation_canceled);
}

TEST(UdpSocket, ClosedPeerPortIsReportedAsRefused) {
  std::uint16_t closed = 0;
  {
    UdpSocket probe(AddressFamily::InterNetwork);
    probe.Bind({IPAddress::Loopback(), 0});
    // The port number is kept while the probe is closed at the end of the block, which leaves a
    // port with no listener.
    closed = probe.LocalEndPoint().port;
  }
  UdpSocket client(AddressFamily::InterNetwork);
  client.Connect({IPAddress::Loopback(), closed});
  // Sending succeeds because UDP awaits no answer. The refusal comes back afterwards and surfaces
  // on the next call of the connected socket, here Receive.
  client.Send(Bytes("anyone?"));
  std::array<std::uint8_t, 8> buffer{};
  EXPECT_EQ(CodeOf([&] { client.Receive(buffer, 2000); }), std::errc::connection_refused);
}

TEST(UdpSocket, AddressOfTheOtherFamilyIsRefused) {
  UdpSocket v4(AddressFamily::InterNetwork);
  EXPECT_EQ(CodeOf([&] { v4.Connect({IPAddress::IPv6Loopback(), 123}); }), std::errc::address_family_not_supported);
  UdpSocket v6(AddressFamily::InterNetworkV6);
  EXPECT_EQ(CodeOf([&] { v6.Bind({IPAddress::Loopback(), 0}); }), std::errc::address_family_not_supported);
}
