// Stand-in for Foundation's URLSessionConfiguration: the time and size limits of a session's tasks
// and the certificate authorities its https tasks trust. Leaves out caches, cookies, proxies,
// additional headers and background sessions.
//
// A plain value: the session copies it when it is made, so later changes do not reach it.
#ifndef PLATFORM_NET_URL_SESSION_CONFIGURATION_H_
#define PLATFORM_NET_URL_SESSION_CONFIGURATION_H_

#include <cstddef>
#include <optional>
#include <string>

#include "platform/net/url_request.h"

namespace platform::net {

struct URLSessionConfiguration {
  // The platform's default configuration (both limits 60 seconds).
  static URLSessionConfiguration defaultConfiguration() { return {}; }

  // How long a task may wait for the next bytes (connecting included) before it fails with
  // URLError::Code::timedOut. The shorter of this and the request's own timeoutInterval holds.
  TimeInterval timeoutIntervalForRequest = 60.0;
  // How long a whole task may take, from resume() to the last byte of the reply, before it
  // fails with URLError::Code::timedOut.
  TimeInterval timeoutIntervalForResource = 60.0;
  // A PEM file of certificate authorities that https tasks trust in place of the system's (nullopt:
  // the system's). The server's certificate and name are verified either way; a file that cannot
  // be read trusts nothing, so every https task fails with URLError::Code::secureConnectionFailed.
  std::optional<std::string> certificateAuthorityFile;
  // The longest reply body a data task gathers in memory. A longer body fails the task with
  // URLError::Code::dataLengthExceedsMaximum as soon as it passes the limit.
  std::size_t maximumReplyLength = 16u * 1024 * 1024;
  // The same for the file that a download task writes.
  std::size_t maximumDownloadLength = 64u * 1024 * 1024;
  // The longest body kept of a reply whose status is no success (outside 200-299), in memory or in
  // a download's file: such a body carries a message, not a document. A longer one is cut there,
  // the rest is not read, and the task completes with the reply (its status and the body's first
  // maximumErrorBodyLength bytes). The two limits above still fail a task when they are smaller.
  std::size_t maximumErrorBodyLength = 64u * 1024;
};

}  // namespace platform::net

#endif  // PLATFORM_NET_URL_SESSION_CONFIGURATION_H_
