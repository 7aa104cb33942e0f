// Reaching the accepted sockets of a server that does not hand them out: they are found among the
// process's descriptors by their local and peer addresses.
#ifndef GATEWAY_INTERNAL_CONNECTIONS_H_
#define GATEWAY_INTERNAL_CONNECTIONS_H_

#include <string>

namespace talvex::gateway::internal {

// Shuts down (both directions, without closing the descriptor) the connection whose local end is
// localAddress:localPort and whose peer is peerAddress:peerPort. The owner of the descriptor then
// sees the connection end and closes it. Returns whether it was found.
bool shutdownConnection(const std::string& localAddress, int localPort, const std::string& peerAddress, int peerPort);

// Shuts down every connected socket whose local end is localAddress:localPort.
void shutdownAllConnections(const std::string& localAddress, int localPort);

}  // namespace talvex::gateway::internal

#endif  // GATEWAY_INTERNAL_CONNECTIONS_H_
