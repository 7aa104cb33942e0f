// Keep-alive clients each sending large request heads, in turn or pipelined, driven by one thread.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <queue>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gateway_load/clients.h"
#include "gateway_load/common.h"
#include "gateway_load/report.h"

namespace gateway_load {

// What came of HeadClients.
struct HeadFigures {
  int clients = 0;
  int connections = 0;  // opened, a client's again after the gateway closed its last
  int heads = 0;        // sent whole
  int served = 0;       // answered 200
  int clientsServed = 0;
  int busy = 0;        // answered 503 with Retry-After
  int late = 0;        // answered 408: a head this program was too slow to send within the gateway's time
  int resent = 0;      // in turn: sent again on a new connection, the gateway having closed theirs first
  int unanswered = 0;  // heads sent whole with no reply when the clients closed
  Tally others;        // other replies, and connections that failed
  // In turn: the slowest reply to a head, and how long after the sending ended the last came.
  Clock::duration slowest{};
  Clock::duration lastAfterEnd{};
};

// Keep-alive clients on a port, each sending request heads, the next of `heads` every `interval`:
// in turn (the next once the last was answered and its time has come), or pipelined (each at its
// time, answered or not; the replies are read as they come). They start spread over the first
// interval and send until `end`; then the clients in turn wait up to `grace` for their last replies
// (a client still connecting, or sending its head, sends it and waits for its reply; one that has not
// been served yet goes on sending in turn until it is: how many are served by the end is the
// gateway's speed, that each is served at all its service), and all close.
// One thread drives them.
class HeadClients {
 public:
  HeadClients(const Endpoint& to, std::vector<std::string> heads, int count, Clock::duration interval, bool pipelined)
      : to_(to),
        heads_(std::move(heads)),
        clients_(static_cast<std::size_t>(count)),
        interval_(interval),
        pipelined_(pipelined) {}

  HeadFigures run(Clock::time_point end, Clock::duration grace) {
    end_ = end;
    epoll_ = epoll_create1(EPOLL_CLOEXEC);
    const auto start = Clock::now();
    for (std::size_t i = 0; i < clients_.size(); ++i) due_.push({start + interval_ * i / clients_.size(), i});
    const auto last = end + (pipelined_ ? Clock::duration::zero() : grace);
    std::vector<epoll_event> events(1024);
    std::array<char, 16 * 1024> in;
    for (;;) {
      const auto now = Clock::now();
      // Past the end only a head being sent again, or that of a client in turn not yet served, is sent.
      while (!due_.empty() && due_.top().first <= now) {
        const std::size_t index = due_.top().second;
        due_.pop();
        if (now < end || clients_[index].retrying || (!pipelined_ && clients_[index].served == 0)) {
          sendWhenDue(index, now);
        }
      }
      if (now >= end) {
        const bool waiting = std::ranges::any_of(clients_, [&](const Client& c) {
          return c.awaiting > 0 || c.retrying ||
                 (!pipelined_ && (c.served == 0 || (c.sock >= 0 && (!c.connected || c.outAt < c.out.size()))));
        });
        if (!waiting || now >= last) break;
      }
      auto wake = last;
      if (now < end) wake = end;
      if (!due_.empty()) wake = std::min(wake, due_.top().first);
      const int count = epoll_wait(epoll_, events.data(), static_cast<int>(events.size()), millisecondsUntil(wake));
      if (count < 0 && errno != EINTR) break;
      for (int i = 0; i < count; ++i) {
        const std::size_t index = events[i].data.u64;
        Client& client = clients_[index];
        if (client.sock < 0) continue;
        if (!client.connected) {
          int error = 0;
          socklen_t length = sizeof error;
          getsockopt(client.sock, SOL_SOCKET, SO_ERROR, &error, &length);
          if (error != 0 || (events[i].events & (EPOLLERR | EPOLLHUP)) != 0) {
            figures_.others.add(std::string("connect: ") + std::strerror(error != 0 ? error : ECONNRESET));
            closeClient(client);
            continue;
          }
          client.connected = true;
          ++figures_.connections;
          startSending(index);
          continue;
        }
        if ((events[i].events & EPOLLOUT) != 0 && client.outAt < client.out.size()) sendMore(index);
        if ((events[i].events & (EPOLLIN | EPOLLHUP | EPOLLERR)) != 0 && client.sock >= 0) read(index, in);
      }
    }
    for (Client& client : clients_) {
      figures_.unanswered += client.awaiting;
      if (client.served > 0) ++figures_.clientsServed;
      if (client.sock >= 0) close(client.sock);
      client.sock = -1;
    }
    close(epoll_);
    figures_.clients = static_cast<int>(clients_.size());
    return figures_;
  }

 private:
  struct Client {
    int sock = -1;
    bool connected = false;
    std::string_view out;  // the head being sent
    std::size_t outAt = 0;
    std::size_t next = 0;  // the head to send next
    int awaiting = 0;      // heads sent whole and not yet answered
    Clock::time_point sentAt;
    ReplyReader reply;
    std::string carried;  // the last bytes of a pipelined client's replies, for its next read
    int served = 0;
    bool resent = false;    // its head was sent again, not yet answered
    bool retrying = false;  // it is to send its head again
  };

  void watch(std::size_t index, std::uint32_t events, int operation) {
    epoll_event event{.events = events, .data = {.u64 = index}};
    epoll_ctl(epoll_, operation, clients_[index].sock, &event);
  }

  void closeClient(Client& client) {
    close(client.sock);
    client.sock = -1;
    client.connected = false;
    client.awaiting = 0;
    client.out = {};
    client.outAt = 0;
  }

  // The client's time to send has come: it connects first when it has no connection. A pipelined
  // client's next time is set at once; one in turn waits for its reply.
  void sendWhenDue(std::size_t index, Clock::time_point now) {
    Client& client = clients_[index];
    if (pipelined_) {
      due_.push({now + interval_, index});
    } else if (client.next > 0 && !client.retrying && now < client.sentAt + interval_) {
      return;  // an earlier time, since moved
    }
    if (client.sock >= 0) {
      const bool idle = client.outAt == client.out.size() && (pipelined_ || client.awaiting == 0);
      if (client.connected && idle) startSending(index);
      return;
    }
    client.sock = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (client.sock < 0) {
      figures_.others.add(std::string("socket: ") + std::strerror(errno));
      return;
    }
    int yes = 1;
    setsockopt(client.sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    // The send buffer takes a whole head, which is then in the kernel from its first byte to its last:
    // its pace is the gateway's, and this program, however busy, cannot be too slow for the gateway's
    // time for a head.
    const int room = 128 * 1024;
    setsockopt(client.sock, SOL_SOCKET, SO_SNDBUF, &room, sizeof room);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(to_.port));
    inet_pton(AF_INET, to_.address.c_str(), &address.sin_addr);
    if (connect(client.sock, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
        errno != EINPROGRESS) {
      figures_.others.add(std::string("connect: ") + std::strerror(errno));
      closeClient(client);
      return;
    }
    watch(index, EPOLLOUT, EPOLL_CTL_ADD);
    // A loopback connection is mostly made within connect(): its head goes at once, before the gateway
    // may have accepted it.
    tcp_info info{};
    socklen_t length = sizeof info;
    if (getsockopt(client.sock, IPPROTO_TCP, TCP_INFO, &info, &length) == 0 && info.tcpi_state == TCP_ESTABLISHED) {
      client.connected = true;
      ++figures_.connections;
      startSending(index);
    }
  }

  void startSending(std::size_t index) {
    Client& client = clients_[index];
    client.out = heads_[client.next++ % heads_.size()];
    client.outAt = 0;
    client.retrying = false;
    if (!pipelined_) client.reply = ReplyReader();
    sendMore(index);
  }

  void sendMore(std::size_t index) {
    Client& client = clients_[index];
    while (client.outAt < client.out.size()) {
      const ssize_t sent =
          ::send(client.sock, client.out.data() + client.outAt, client.out.size() - client.outAt, MSG_NOSIGNAL);
      if (sent > 0) {
        client.outAt += static_cast<std::size_t>(sent);
        continue;
      }
      if (sent < 0 && errno == EINTR) continue;
      if (sent < 0 && errno == EAGAIN) break;
      closeClient(client);
      if (!sendAgain(index)) figures_.others.add("a head could not be sent");
      return;
    }
    const bool done = client.outAt == client.out.size();
    if (done) {
      ++figures_.heads;
      ++client.awaiting;
      client.sentAt = Clock::now();
    }
    watch(index, EPOLLIN | (done ? 0u : static_cast<std::uint32_t>(EPOLLOUT)), EPOLL_CTL_MOD);
  }

  // A client in turn whose connection the gateway closed before any of the reply to its head (a
  // keep-alive connection closed as the head came, or a head not taken in time on a slow machine)
  // sends that head once more on a new connection, as an HTTP client does with a GET: whether it
  // will. A second such close is the head's outcome.
  bool sendAgain(std::size_t index) {
    Client& client = clients_[index];
    if (pipelined_ || client.resent || client.reply.began()) return false;
    client.resent = client.retrying = true;
    --client.next;
    ++figures_.resent;
    due_.push({Clock::now(), index});
    return true;
  }

  template <std::size_t N>
  void read(std::size_t index, std::array<char, N>& in) {
    Client& client = clients_[index];
    const ssize_t got = recv(client.sock, in.data(), in.size(), 0);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (got <= 0) {
      const bool awaiting = client.awaiting > 0;
      closeClient(client);
      if (awaiting && sendAgain(index)) return;
      if (awaiting) {
        figures_.others.add(!pipelined_ && client.reply.began() ? "a reply cut short" : "closed without a reply");
      }
      // A client in turn opens a new connection at its next time.
      if (!pipelined_) due_.push({std::max(Clock::now(), client.sentAt + interval_), index});
      return;
    }
    if (pipelined_) {
      // Pipelined replies are counted by their status lines.
      constexpr std::string_view kStatusLine = "HTTP/1.1 ";
      std::string text = std::move(client.carried) + std::string(in.data(), static_cast<std::size_t>(got));
      for (std::size_t at = text.find(kStatusLine); at != std::string::npos; at = text.find(kStatusLine, at + 1)) {
        if (text.size() < at + kStatusLine.size() + 3) {
          client.carried = text.substr(at);
          return;
        }
        const std::string status = text.substr(at + kStatusLine.size(), 3);
        client.awaiting = std::max(0, client.awaiting - 1);
        if (status == "200") {
          ++figures_.served;
          ++client.served;
        } else if (status == "408") {
          ++figures_.late;
        } else {
          figures_.others.add(status);
        }
      }
      client.carried = text.substr(text.size() - std::min(text.size(), kStatusLine.size() - 1));
      return;
    }
    if (client.awaiting == 0 || !client.reply.take(in.data(), static_cast<std::size_t>(got))) {
      figures_.others.add(client.awaiting > 0 ? "a reply that is no HTTP" : "bytes with no head waiting");
      closeClient(client);
      return;
    }
    if (!client.reply.whole()) return;
    client.awaiting = 0;
    client.resent = false;
    const auto now = Clock::now();
    figures_.slowest = std::max(figures_.slowest, now - client.sentAt);
    figures_.lastAfterEnd = std::max(figures_.lastAfterEnd, now - end_);
    const int status = client.reply.status();
    if (status == 200) {
      ++figures_.served;
      ++client.served;
    } else if (status == 503 && client.reply.field("Retry-After")) {
      ++figures_.busy;
    } else if (status == 408) {
      ++figures_.late;
    } else {
      figures_.others.add(std::to_string(status));
    }
    if (auto connection = client.reply.field("Connection"); connection && *connection == "close") {
      closeClient(client);
    }
    due_.push({std::max(Clock::now(), client.sentAt + interval_), index});
  }

  Endpoint to_;
  std::vector<std::string> heads_;
  std::vector<Client> clients_;
  Clock::duration interval_;
  bool pipelined_;
  Clock::time_point end_;
  int epoll_ = -1;
  std::priority_queue<std::pair<Clock::time_point, std::size_t>, std::vector<std::pair<Clock::time_point, std::size_t>>,
                      std::greater<>>
      due_;
  HeadFigures figures_;
};

// GETs of the applicant with extra fields, each line under 8 KiB, making up heads of 56 to 63 KiB
// (one for each KiB).
inline std::vector<std::string> largeHeads(const Endpoint& to, const std::string& token) {
  std::vector<std::string> heads;
  for (std::size_t kibibytes = 56; kibibytes <= 63; ++kibibytes) {
    std::string head = requestHead("GET", kApplicantRoute, to, token, "", std::nullopt);
    head.resize(head.size() - 2);  // the blank line, put back after the fields
    for (int line = 0; head.size() + 2 < kibibytes * 1024; ++line) {
      const std::size_t room = kibibytes * 1024 - head.size() - 2;
      const std::string name = "X-Fill-" + std::to_string(line) + ": ";
      // A field line of at most 4,000 bytes, and none shorter than its name.
      const std::size_t value = std::min<std::size_t>(4000, room > name.size() + 3 ? room - name.size() - 2 : 1);
      head += name + std::string(value, 'f') + "\r\n";
    }
    head += "\r\n";
    heads.push_back(std::move(head));
  }
  return heads;
}

// "10000 clients (10000 connections opened): 40000 heads sent whole, 40000 answered 200".
inline std::string headFigures(const HeadFigures& figures) {
  std::string text = printed("%d clients (%d connections opened): %d heads sent whole, %d answered 200",
                             figures.clients, figures.connections, figures.heads, figures.served);
  if (figures.busy > 0) text += printed(", %d refused with 503 and Retry-After", figures.busy);
  if (figures.late > 0) {
    text += printed(", %d answered 408 (not whole within the gateway's time for a head: this program's pace)",
                    figures.late);
  }
  if (figures.resent > 0) {
    text += printed(", %d sent again on a new connection (theirs closed before any reply)", figures.resent);
  }
  if (!figures.others.empty()) text += "; besides " + figures.others.text();
  return text;
}

}  // namespace gateway_load
