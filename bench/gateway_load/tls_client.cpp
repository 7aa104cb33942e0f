// One request over TLS on a connection of its own.
#include "gateway_load/clients.h"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <memory>
#include <string>

#include <openssl/err.h>
#include <openssl/ssl.h>

namespace gateway_load {

// Sends `request` over TLS on a new connection and reads its reply (the head's fields and a body
// by Content-Length or chunks). The certificate is not checked: the peer is this program's own
// gateway on a loopback address, with a certificate made for the run.
Exchange tlsExchange(const Endpoint& to, const std::string& request, Clock::time_point deadline) {
  static SSL_CTX* const context = [] {
    SSL_CTX* made = SSL_CTX_new(TLS_client_method());
    if (made != nullptr) SSL_CTX_set_verify(made, SSL_VERIFY_NONE, nullptr);
    return made;
  }();
  Exchange result;
  const auto begin = Clock::now();
  const int sock = connectTo(to, deadline, result.failure);
  if (sock < 0 || context == nullptr) {
    if (sock >= 0) close(sock);
    if (context == nullptr) result.failure = "no TLS context";
    result.took = Clock::now() - begin;
    return result;
  }
  std::unique_ptr<SSL, void (*)(SSL*)> session(SSL_new(context), SSL_free);
  SSL* ssl = session.get();
  // Runs `step` until it moves bytes, waiting for the socket as the session asks: its result, 0
  // when the gateway closed, -1 on an error, -2 when the deadline passed.
  const auto inSession = [&](auto step) {
    for (;;) {
      ERR_clear_error();
      const int done = step();
      if (done > 0) return done;
      const int error = SSL_get_error(ssl, done);
      if (error == SSL_ERROR_ZERO_RETURN) return 0;
      if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) return -1;
      pollfd entry{
          .fd = sock, .events = static_cast<short>(error == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT), .revents = 0};
      int ready;
      do {
        ready = poll(&entry, 1, millisecondsUntil(deadline));
      } while (ready < 0 && errno == EINTR);
      if (ready <= 0) return -2;
    }
  };
  ReplyReader reply;
  int done = ssl != nullptr && SSL_set_fd(ssl, sock) == 1 ? inSession([&] { return SSL_connect(ssl); }) : -1;
  if (done <= 0) {
    result.failure = done == -2 ? "no TLS handshake in time" : "the TLS handshake failed";
    result.timedOut = done == -2;
    // The gateway ended the connection during the handshake.
    result.closed = done != -2;
  }
  for (std::size_t at = 0; done > 0 && at < request.size(); at += static_cast<std::size_t>(done)) {
    done = inSession([&] { return SSL_write(ssl, request.data() + at, static_cast<int>(request.size() - at)); });
  }
  std::array<char, 16 * 1024> in;
  while (done > 0 && !reply.whole()) {
    done = inSession([&] { return SSL_read(ssl, in.data(), static_cast<int>(in.size())); });
    if (done > 0 && !reply.take(in.data(), static_cast<std::size_t>(done))) result.failure = "a reply that is no HTTP";
    if (done > 0 && reply.whole()) result.answeredAt = Clock::now();
  }
  if (done == 0) reply.ended();
  if (done == -2 && result.failure.empty()) result.timedOut = true;
  if (reply.began() && reply.status() != 0) {
    result.status = reply.status();
    result.whole = reply.whole();
    result.retryAfter = reply.field("Retry-After");
  }
  ERR_clear_error();
  session.reset();
  close(sock);
  result.took = result.answeredAt.value_or(Clock::now()) - begin;
  return result;
}

}  // namespace gateway_load
