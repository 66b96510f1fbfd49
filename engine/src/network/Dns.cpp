#include "engine/network/Dns.h"

#include <netdb.h>
#include <sys/socket.h>

#include <mutex>
#include <system_error>

#include "engine/src/network/SocketAddress.h"

namespace engine {

namespace {

class ResolverErrorCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "resolver"; }
  std::string message(int code) const override { return gai_strerror(code); }
};

// Never destroyed, like the slot below: a worker may report a failure while the process exits.
const std::error_category& ResolverError() {
  static const ResolverErrorCategory* category = new ResolverErrorCategory;
  return *category;
}

struct ResolverSlot {
  std::mutex mutex;
  Dns::Resolver resolver;
};
// Never destroyed: a worker may still be resolving while the process exits.
ResolverSlot& Slot() {
  static ResolverSlot* slot = new ResolverSlot;
  return *slot;
}

IPAddress SystemResolve(const std::string& host) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* answer = nullptr;
  const int rc = getaddrinfo(host.c_str(), nullptr, &hints, &answer);
  if (rc != 0) {
    if (rc == EAI_SYSTEM) throw std::system_error(errno, std::generic_category(), "resolving " + host);
    throw std::system_error(rc, ResolverError(), "resolving " + host);
  }
  IPEndPoint endpoint;
  bool found = false;
  for (const addrinfo* a = answer; a && !found; a = a->ai_next)
    found = a->ai_addr && network_detail::FromNative(a->ai_addr, endpoint);
  freeaddrinfo(answer);
  if (!found) throw std::system_error(EAI_NONAME, ResolverError(), "resolving " + host);
  return endpoint.address;
}

}  // namespace

IPAddress Dns::Resolve(const std::string& host) {
  if (auto numeric = IPAddress::TryParse(host)) return *numeric;
  Resolver resolver;
  {
    std::lock_guard<std::mutex> lock(Slot().mutex);
    resolver = Slot().resolver;
  }
  if (!resolver) return SystemResolve(host);
  std::vector<IPAddress> answer = resolver(host);
  if (answer.empty()) throw std::system_error(EAI_NONAME, ResolverError(), "resolving " + host);
  return answer.front();
}

void Dns::SetResolver(Resolver resolver) {
  std::lock_guard<std::mutex> lock(Slot().mutex);
  Slot().resolver = std::move(resolver);
}

}  // namespace engine
