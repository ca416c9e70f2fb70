#include "default_route.h"

#include <winsock2.h>
#include <iphlpapi.h>

namespace default_route {

// The interface the routing table picks for an address outside every local
// network; nothing is sent.
int interfaceIndex()
{
    DWORD index = 0;
    const IPAddr outside = htonl((1u << 24) | 1u); // 1.0.0.1
    return GetBestInterface(outside, &index) == NO_ERROR ? int(index) : 0;
}

} // namespace default_route
