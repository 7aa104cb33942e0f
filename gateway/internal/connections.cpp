/*
 * Finds the server's accepted sockets by listing /proc/self/fd and reading each descriptor's own
 * and peer IPv4 endpoints, matched against dotted address text and ports. A match is shut down in
 * both directions while its descriptor stays open for its owner to close. shutdownConnection stops
 * at the first match; shutdownAllConnections takes every match that has a peer.
 */
#include "gateway/internal/connections.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <charconv>
#include <filesystem>
#include <optional>
#include <vector>

namespace talvex::gateway::internal {

namespace {

// The IPv4 address and host-order port of the descriptor's own end, or of its peer with `peer`;
// nullopt when the call fails (not a socket, no peer yet) or the socket is not IPv4.
std::optional<std::pair<in_addr, int>> endpoint(int fd, bool peer) {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  int rc = peer ? getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length)
                : getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  if (rc != 0 || address.sin_family != AF_INET) return std::nullopt;
  return std::make_pair(address.sin_addr, static_cast<int>(ntohs(address.sin_port)));
}

// Each descriptor is a name in /proc/self/fd; a name that is not wholly a decimal number is
// skipped, and an unreadable directory gives an empty list, so nothing is matched.
std::vector<int> openDescriptors() {
  std::vector<int> fds;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
    std::string name = entry.path().filename().string();
    int fd = -1;
    auto [end, err] = std::from_chars(name.data(), name.data() + name.size(), fd);
    if (err == std::errc() && end == name.data() + name.size()) fds.push_back(fd);
  }
  return fds;
}

// An address text that is not dotted IPv4 matches nothing.
bool sameAddress(const in_addr& a, const std::string& text) {
  in_addr b{};
  return inet_pton(AF_INET, text.c_str(), &b) == 1 && a.s_addr == b.s_addr;
}

}  // namespace

bool shutdownConnection(const std::string& localAddress, int localPort, const std::string& peerAddress, int peerPort) {
  for (int fd : openDescriptors()) {
    auto local = endpoint(fd, false);
    if (!local || local->second != localPort || !sameAddress(local->first, localAddress)) continue;
    auto peer = endpoint(fd, true);
    if (!peer || peer->second != peerPort || !sameAddress(peer->first, peerAddress)) continue;
    ::shutdown(fd, SHUT_RDWR);
    return true;
  }
  return false;
}

void shutdownAllConnections(const std::string& localAddress, int localPort) {
  for (int fd : openDescriptors()) {
    auto local = endpoint(fd, false);
    if (!local || local->second != localPort || !sameAddress(local->first, localAddress)) continue;
    if (!endpoint(fd, true)) continue;  // the listening socket has no peer
    ::shutdown(fd, SHUT_RDWR);
  }
}

}  // namespace talvex::gateway::internal
