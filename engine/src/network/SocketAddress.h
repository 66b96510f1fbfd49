#pragma once
// Conversions between IPEndPoint and the sockets API's address structures.
#include <sys/socket.h>

#include "engine/network/IPEndPoint.h"

namespace engine::network_detail {

int NativeFamily(AddressFamily family);
// Fills storage and gives the length to pass to the call.
socklen_t ToNative(const IPEndPoint& endpoint, sockaddr_storage& storage);
// False for a family other than IPv4 and IPv6.
bool FromNative(const sockaddr* address, IPEndPoint& endpoint);

}  // namespace engine::network_detail
