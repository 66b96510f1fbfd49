/*
 * Checks address parsing, host lookup through a replaceable resolver, and the reachability value
 * that Application reports. The resolver and the reachability source are set through static calls,
 * so a replacement outlives the test that made it unless it is taken out again. Passing an empty
 * function does that in both cases: the fixture does it for the resolver, the last test for the
 * reachability source.
 */
#include <gtest/gtest.h>

#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Application.h"
#include "engine/network/Dns.h"
#include "engine/network/NetworkInterfaces.h"

using namespace engine;

TEST(IPAddress, TextsReadAndWriteBothFamilies) {
  struct Case {
    const char* text;
    std::optional<AddressFamily> family;
    const char* shown;
  };
  // A nullopt family marks text that must be rejected; the loop then moves on and shown is not
  // read.
  const Case cases[] = {
      {"127.0.0.1", AddressFamily::InterNetwork, "127.0.0.1"},
      {"::1", AddressFamily::InterNetworkV6, "::1"},
      {"2001:DB8:0:0::7", AddressFamily::InterNetworkV6, "2001:db8::7"},
      {"::ffff:10.0.0.1", AddressFamily::InterNetworkV6, "::ffff:10.0.0.1"},
      {"256.0.0.1", std::nullopt, ""},
      {"[::1]", std::nullopt, ""},
      {"localhost", std::nullopt, ""},
      {"", std::nullopt, ""},
      {"1111:2222:3333:4444:5555:6666:7777:8888:9999", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    auto parsed = IPAddress::TryParse(c.text);
    // Must be an ASSERT: the lines below dereference both optionals, which is only valid once they
    // agree.
    ASSERT_EQ(parsed.has_value(), c.family.has_value()) << c.text;
    if (!parsed) continue;
    EXPECT_EQ(parsed->family(), *c.family) << c.text;
    EXPECT_EQ(parsed->ToString(), c.shown);
  }
  EXPECT_EQ(IPAddress::Loopback().ToString(), "127.0.0.1");
  EXPECT_EQ(IPAddress::IPv6Loopback().ToString(), "::1");
}

class DnsResolver : public ::testing::Test {
 protected:
  // Clearing on both sides matters because a test's lambda captures locals by reference; left
  // installed, it would refer to a dead vector.
  DnsResolver() { Dns::SetResolver({}); }
  ~DnsResolver() override { Dns::SetResolver({}); }
};

TEST_F(DnsResolver, TheSeamAnswersNamesAndTheFirstAddressWins) {
  std::vector<std::string> asked;
  Dns::SetResolver([&](const std::string& host) -> std::vector<IPAddress> {
    asked.push_back(host);
    // IPv6 comes first, so a lookup that preferred IPv4 over the first answer would fail.
    if (host == "ntp.test") return {IPAddress::IPv6Loopback(), IPAddress::Loopback()};
    return {};
  });
  EXPECT_EQ(Dns::Resolve("ntp.test"), IPAddress::IPv6Loopback());
  try {
    Dns::Resolve("unknown.test");
    ADD_FAILURE() << "an unknown name resolved";
  } catch (const std::system_error& e) {
    EXPECT_NE(std::string(e.what()).find("unknown.test"), std::string::npos) << e.what();
  }
  // Numeric hosts never reach a resolver.
  EXPECT_EQ(Dns::Resolve("127.0.0.1"), IPAddress::Loopback());
  EXPECT_EQ(Dns::Resolve("::1"), IPAddress::IPv6Loopback());
  // Two entries after four lookups show that the numeric hosts bypassed the lambda.
  EXPECT_EQ(asked, (std::vector<std::string>{"ntp.test", "unknown.test"}));
}

TEST_F(DnsResolver, SystemResolverReadsTheHostsFile) {
  // localhost comes from /etc/hosts, without DNS; either family may come first.
  const IPAddress a = Dns::Resolve("localhost");
  EXPECT_TRUE(a == IPAddress::Loopback() || a == IPAddress::IPv6Loopback()) << a.ToString();
}

TEST(InternetReachability, TestsAnswerForTheMachineAndAnEmptySourceRestoresIt) {
  // Read before any source is installed, to have a value to compare with after the reset.
  const NetworkReachability machine = NetworkInterfaces::Reachability();
  EXPECT_EQ(Application::internetReachability(), machine);
  Application::SetInternetReachabilitySource([] { return NetworkReachability::NotReachable; });
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
  Application::SetInternetReachabilitySource([] { return NetworkReachability::ReachableViaCarrierDataNetwork; });
  EXPECT_EQ(static_cast<int>(Application::internetReachability()), 1);
  Application::SetInternetReachabilitySource({});
  EXPECT_EQ(Application::internetReachability(), machine);
  EXPECT_NE(machine, NetworkReachability::ReachableViaCarrierDataNetwork);  // a desktop cannot tell
}
