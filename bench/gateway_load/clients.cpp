/*
 * Implements the socket clients declared in clients.h: non-blocking connects, one request per
 * connection through Conversation, many requests paced together, request heads, the onboarding
 * token, a peek at a reply's status, raw sends and raw reads. Each wait goes through poll() with
 * millisecondsUntil(deadline), so no single wait passes the caller's deadline or a minute. Replies
 * are parsed by ReplyReader, and raw bytes and bodies are kept up to kKeptReplyBytes.
 */
#include "gateway_load/clients.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace gateway_load {

// Calls `send` once, then again while the reply looks like the gateway's own timeout, so at most
// four sends in all. For example, a 408 after 6 s adds one to `late` and sends again, but a 408
// after 1 s is returned as it is.
Exchange sentInTime(const std::function<Exchange()>& send, int& late) {
  const auto tooLate = [](const Exchange& reply) {
    return (reply.status == 408 || (reply.status == 0 && reply.closed)) && reply.took >= kGatewayTime;
  };
  auto reply = send();
  for (int again = 0; again < 3 && tooLate(reply); ++again) {
    ++late;
    reply = send();
  }
  return reply;
}

// A connected socket that does not block, or -1 with `failure` set.
int connectTo(const Endpoint& to, Clock::time_point deadline, std::string& failure) {
  // With SOCK_NONBLOCK, connect() returns EINPROGRESS at once; completion is then awaited as
  // writability, and SO_ERROR gives its outcome.
  const int sock = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (sock < 0) {
    failure = std::string("socket: ") + std::strerror(errno);
    return -1;
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(to.port));
  inet_pton(AF_INET, to.address.c_str(), &address.sin_addr);
  int yes = 1;
  // Small heads go out at once instead of waiting to be joined with later bytes.
  setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  if (connect(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 && errno != EINPROGRESS) {
    failure = std::string("connect: ") + std::strerror(errno);
    close(sock);
    return -1;
  }
  pollfd entry{.fd = sock, .events = POLLOUT, .revents = 0};
  int ready;
  // A signal interrupting poll() restarts the wait rather than ending the connect.
  do {
    ready = poll(&entry, 1, millisecondsUntil(deadline));
  } while (ready < 0 && errno == EINTR);
  int error = 0;
  socklen_t length = sizeof error;
  if (ready <= 0) {
    failure = "connect: no connection in time";
  } else if (getsockopt(sock, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
    failure = std::string("connect: ") + std::strerror(error);
  } else {
    return sock;
  }
  close(sock);
  return -1;
}

// Sends `head` and then `body` on a new connection while reading what comes back; stops sending
// once the reply begins and reads until the reply is whole or the connection ends. With
// `watchClose`, a whole reply is followed for patience() to see whether the gateway closes.
Exchange exchange(const Endpoint& to, const std::string& head, Body body, Clock::time_point deadline, bool watchClose) {
  // A failed connect leaves the socket at -1, so send() stops at once and finish() returns the
  // connect failure.
  Conversation conversation(to, deadline);
  conversation.send(head, std::move(body), deadline);
  return conversation.finish(deadline, watchClose);
}

std::vector<Exchange> exchangeSideBySide(const Endpoint& to, std::vector<std::pair<std::string, Body>> requests,
                                         Clock::time_point deadline) {
  std::vector<std::unique_ptr<Conversation>> conversations;
  // Whole request sizes, head and body, so each connection's progress is a fraction from 0 to 1.
  std::vector<double> lengths;
  for (auto& [head, body] : requests) {
    lengths.push_back(static_cast<double>(head.size() + body.length()));
    conversations.push_back(std::make_unique<Conversation>(to, deadline));
    conversations.back()->begin(head, std::move(body));
  }
  for (;;) {
    std::vector<pollfd> entries;
    std::vector<std::size_t> which;
    for (std::size_t i = 0; i < conversations.size(); ++i) {
      Conversation& one = *conversations[i];
      if (!one.sending() || !one.left()) continue;
      entries.push_back({.fd = one.socket(), .events = POLLIN | POLLOUT, .revents = 0});
      which.push_back(i);
    }
    // The loop ends once no conversation still has bytes to send and no reply begun.
    if (entries.empty()) break;
    const int ready = poll(entries.data(), entries.size(), millisecondsUntil(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    std::optional<std::size_t> behind;
    // Starts above any fraction, so the first writable connection is always a candidate.
    double least = 2;
    for (std::size_t k = 0; k < entries.size(); ++k) {
      Conversation& one = *conversations[which[k]];
      // Readable or hung-up connections only read in this round; POLLOUT is masked off so step()
      // does not send.
      if ((entries[k].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
        one.step(static_cast<short>(entries[k].revents & ~POLLOUT));
      } else if ((entries[k].revents & POLLOUT) != 0) {
        // For example, requests of 1000 and 2000 bytes that have sent 500 and 800 give 0.5 and
        // 0.4, so the second one sends.
        const double done = static_cast<double>(one.sent()) / lengths[which[k]];
        if (done < least) {
          least = done;
          behind = which[k];
        }
      }
    }
    // Only one connection sends per poll round, which keeps the bodies level.
    if (behind) conversations[*behind]->step(POLLOUT);
  }
  std::vector<Exchange> replies;
  // Replies are finished in request order against the shared deadline.
  for (auto& conversation : conversations) replies.push_back(conversation->finish(deadline));
  return replies;
}

// A request head for `target` as it is sent (no base added), with `fields` (each ending in CRLF)
// and, given `length`, a Content-Length.
std::string requestHeadFor(std::string_view method, std::string_view target, const Endpoint& to,
                           const std::string& token, std::string_view fields, std::optional<std::uint64_t> length) {
  std::string head = std::string(method) + " " + std::string(target) + " HTTP/1.1\r\nHost: " + to.address + ":" +
                     std::to_string(to.port) + "\r\n";
  // An empty token leaves the head without an Authorization field.
  if (!token.empty()) head += "Authorization: Bearer " + token + "\r\n";
  head += fields;
  if (length) head += "Content-Length: " + std::to_string(*length) + "\r\n";
  // The blank line ends the head.
  return head + "\r\n";
}

// A request head for `route` below the plain base.
std::string requestHead(std::string_view method, std::string_view route, const Endpoint& to, const std::string& token,
                        std::string_view fields, std::optional<std::uint64_t> length) {
  return requestHeadFor(method, std::string(kBase) + std::string(route), to, token, fields, length);
}

// A new onboarding session's token, or none with `failure` saying why.
std::optional<std::string> sessionToken(const Endpoint& to, Clock::time_point deadline, std::string& failure) {
  Body body;
  body.add(R"({"tenantId":"t","tenantSecret":"s","deviceId":"d","correlationId":"","requestId":""})");
  const auto reply =
      exchange(to, requestHead("POST", kTokenRoute, to, "", "Content-Type: application/json\r\n", body.length()),
               std::move(body), deadline);
  // A cut or failed reply is not parsed; its outcome goes into `failure`.
  if (reply.status == 200 && reply.whole) {
    // With exceptions off, bad JSON yields a discarded value that is not an object, so it falls
    // through to the failure.
    const auto doc = nlohmann::json::parse(reply.body, nullptr, false);
    if (doc.is_object() && doc.contains("token") && doc["token"].is_string()) return doc["token"].get<std::string>();
  }
  failure = "no session token (" + reply.outcome() + ")";
  return std::nullopt;
}

int statusBegun(int sock, Clock::time_point deadline, std::string* ending) {
  std::array<char, 64> in{};
  for (;;) {
    // MSG_PEEK leaves the bytes in the socket for whatever reads the reply next.
    const ssize_t got = recv(sock, in.data(), in.size(), MSG_PEEK);
    // Twelve bytes cover "HTTP/1.x NNN", and the status starts at offset 9: for "HTTP/1.1 413 …"
    // this gives 413.
    if (got >= 12 && std::string_view(in.data(), 7) == "HTTP/1.") return std::atoi(in.data() + 9);
    // EAGAIN means nothing has come yet, so the wait goes on.
    if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) {
      if (ending != nullptr) *ending = got == 0 ? "closed without a reply" : "reset without a reply";
      return 0;
    }
    pollfd entry{.fd = sock, .events = POLLIN, .revents = 0};
    // A timeout ends with no status; a ready socket loops back to peek again.
    if (poll(&entry, 1, millisecondsUntil(deadline)) == 0) {
      if (ending != nullptr) *ending = "no reply in time";
      return 0;
    }
    // A reply's first bytes without its status yet: the rest is a moment away.
    if (got > 0) std::this_thread::sleep_for(1ms);
  }
}

// Sends all of `bytes` on a connection that does not block, within `deadline`.
bool sendAll(int sock, std::string_view bytes, Clock::time_point deadline) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL turns a closed peer into an EPIPE error instead of a SIGPIPE.
    const ssize_t sent = send(sock, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(sent));
      continue;
    }
    if (sent < 0 && errno == EINTR) continue;
    // Only EAGAIN waits for the socket to drain; other errors give up.
    if (sent < 0 && errno != EAGAIN) return false;
    pollfd entry{.fd = sock, .events = POLLOUT, .revents = 0};
    if (poll(&entry, 1, millisecondsUntil(deadline)) == 0) return false;
  }
  return true;
}

// Sends `request` at once on a new connection and reads what comes back until the gateway closes,
// or for `quiet` after the first reply was whole, by `deadline`.
RawReplies rawExchange(const Endpoint& to, const std::string& request, Clock::duration quiet,
                       Clock::time_point deadline) {
  RawReplies result;
  // Taken before connecting, so firstAfter includes the connect time.
  const auto begin = Clock::now();
  const int sock = connectTo(to, deadline, result.failure);
  if (sock < 0) return result;
  // Reading goes on after a failed send, since the gateway may already have answered.
  if (!sendAll(sock, request, deadline)) result.failure = "the request could not be sent whole";
  ReplyReader first;
  auto until = deadline;
  std::array<char, 16 * 1024> in;
  for (;;) {
    pollfd entry{.fd = sock, .events = POLLIN, .revents = 0};
    const int ready = poll(&entry, 1, millisecondsUntil(until));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    const ssize_t got = recv(sock, in.data(), in.size(), 0);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) {
      result.closed = true;
      first.ended();
      // A reply framed by the connection's end becomes whole only here, at the close.
      if (first.whole() && !result.firstAfter) result.firstAfter = Clock::now() - begin;
      break;
    }
    // The append is capped at what remains of kKeptReplyBytes, so `bytes` never grows past it.
    result.bytes.append(in.data(), std::min(static_cast<std::size_t>(got), kKeptReplyBytes - result.bytes.size()));
    // Only the first reply is parsed; later ones are kept only as raw bytes.
    if (!first.whole()) first.take(in.data(), static_cast<std::size_t>(got));
    if (first.whole() && !result.firstAfter) {
      result.firstAfter = Clock::now() - begin;
      // Once the first reply is whole, reading waits only `quiet` more for further replies or a
      // close.
      until = std::min(deadline, Clock::now() + quiet);
    }
  }
  close(sock);
  // Stays 0 when no byte came back.
  result.firstStatus = first.began() ? first.status() : 0;
  return result;
}

// A normal GET of the applicant on a new connection of the plain port, given a deadline.
std::function<Exchange(Clock::time_point)> plainGet(const Endpoint& to, const std::string& token) {
  // The head is built once here, and each call of the returned function opens a new connection
  // with it.
  return [to, head = requestHead("GET", kApplicantRoute, to, token, "", std::nullopt)](Clock::time_point deadline) {
    return exchange(to, head, Body(), deadline);
  };
}

}  // namespace gateway_load
