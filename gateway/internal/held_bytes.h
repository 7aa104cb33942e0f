// Two counts shared by every connection of the gateway's servers, neither of which ever blocks a
// thread: the request bytes held at once (HeldBytes), and the bytes of request heads being read at
// once (HeadBytes). A request that has to wait for bytes leaves a callback behind, which runs once
// the bytes were taken for it.
//
// Thread contract: HeldBytes and HeadBytes may be used from any thread; a Hold is used by one thread
// at a time (its connection's). Each count guards its state with one mutex. A callback runs on the
// thread whose call made the bytes free (a Hold's release() or destruction, give(), cancel()), after
// that call has let the mutex go, never inside the call that queued it, so it may call back into the
// count; it should only post the request's next step to where the request runs, and must not throw.
// Nothing here keeps time: a wait's time-out is the caller's own timer.
#ifndef GATEWAY_INTERNAL_HELD_BYTES_H_
#define GATEWAY_INTERNAL_HELD_BYTES_H_

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace talvex::gateway::internal {

// How long the oldest request waits for what others give back before it is refused.
inline constexpr std::chrono::seconds kHeldBytesWait{5};
// How long, at most, it waits on while what it needs is held only by finished requests (replies
// being written, record lines being written), which are certain to give it back.
inline constexpr std::chrono::seconds kFinishedBytesWait{60};
// A request that holds at most kSmallRequestBytes in all is a small one; kSmallRequestShare of the
// maximum is kept for small requests, so that large bodies never starve requests of a few KiB.
inline constexpr std::size_t kSmallRequestBytes = 1u << 20;
inline constexpr std::size_t kSmallRequestShare = 8u << 20;

// The most that one large request may hold under a maximum of `maximum`: what the small requests'
// share leaves.
constexpr std::size_t largestHold(std::size_t maximum) { return maximum - std::min(kSmallRequestShare, maximum / 2); }

// The request bytes held at once: each request holds its body's bytes as they arrive, and as
// decoded, counted by the caller, until it ends. A request holds exactly what it asked for.
//
// The requests that hold bytes stand in line by when they first held any. When a request's bytes do
// not fit, the oldest in line waits for what the others give back, and any other is refused at once:
// so of several large bodies that together pass the maximum, the oldest is served and the rest are
// refused, where each taking a share as its bytes came would leave every one of them refused. While
// the oldest waits, what it waits for is reserved: the others' bytes are taken when they fit beside
// that reservation, and what is given back goes to it first. A small request is kept only from
// what small ones wait for: large ones never use the small requests' share.
//
// What a request holds once its handling is done (its reply until written, its record line until
// written) stands aside from the line (openAside(), stepAside()): it is certain to go back, so it
// makes no younger request the younger one, and the oldest of those still under way may wait for it.
// A hold aside that does not fit waits in a queue of its own, in the order they came, beside the
// oldest's reservation: a reply made is never refused for room while room is coming. No hold takes
// what those waiting before it need, but one that fits beside them (a small reply behind a large
// one) is not kept waiting.
//
// kSmallRequestShare of the maximum (half the maximum, below twice that) is kept for small requests:
// a request that would hold more than kSmallRequestBytes in all must fit in the rest, while a small
// one may use the whole maximum.
//
// The caller bounds the wait: when holdAtLeast() answers `waiting` it arms a timer (kHeldBytesWait
// for a request's bytes), and calls cancelWait() if the timer fires first (or the connection ends).
// On a connection's strand, for example:
//
//   auto resume = [self] { asio::post(self->strand_, [self] { self->onHeld(); }); };
//   switch (hold_.holdAtLeast(bodyRead_ + n, resume)) {
//     case Result::taken: return readMore();
//     case Result::refused: return answer(503);
//     case Result::waiting: return waitForBytes();  // onHeld(), or cancelWait() when the timer fires
//   }
class HeldBytes {
 public:
  class Hold;

  explicit HeldBytes(std::size_t maximum);
  HeldBytes(const HeldBytes&) = delete;
  HeldBytes& operator=(const HeldBytes&) = delete;

  // A hold of nothing for one request, not yet in line. Holds may outlive the HeldBytes.
  Hold open();
  // A hold of nothing for what a request makes once its handling is done (its reply): it stands
  // aside from the line, and waits in the queue of such holds when it does not fit.
  Hold openAside();
  // The bytes held now, those taken for a waiting request included.
  std::size_t held() const;

  struct Counts {
    // The bytes held now, those taken for a waiting request included.
    std::size_t held = 0;
    // Requests in line holding bytes, and whether the oldest waits for more.
    std::size_t inLine = 0;
    bool oldestWaits = false;
    // Holds aside from the line that hold bytes, and those that wait for room.
    std::size_t aside = 0;
    std::size_t asideWaiting = 0;
  };
  Counts counts() const;

 private:
  struct Line;
  std::shared_ptr<Line> line_;
};

// One request's bytes, given back when it is destroyed or assigned over. Move-only; moving keeps its
// place in line and its wait. An empty Hold (default-constructed or moved from) holds nothing and can
// take nothing.
class HeldBytes::Hold {
 public:
  enum class Result { taken, waiting, refused };
  // Called once the bytes a request waited for were taken for it.
  using Granted = std::move_only_function<void()>;

  Hold() = default;
  Hold(Hold&& other) noexcept;
  Hold& operator=(Hold&& other) noexcept;
  ~Hold() { release(); }

  // Makes the request hold `total` bytes in all (taken at once when it holds as many already).
  // taken: the bytes are held now. refused: they do not fit and the request may not wait; it holds
  // what it held. waiting: the request is the oldest in line, or the hold stands aside (each waits
  // only for bytes that can ever fit it); `granted` runs exactly once, later, on the thread that
  // gave the bytes back, after they were taken for it, unless cancelWait() or release() came first.
  // An empty `granted` means that the request may not wait; so does a wait already on.
  Result holdAtLeast(std::size_t total, Granted granted);
  // Leaves the line keeping what it holds: the request's handling is done, and what it holds goes
  // back once what remains (its record line) is written. A younger request may then be the oldest.
  void stepAside();
  // Ends the wait (its time ran out, its connection ended): true when it was cancelled with nothing
  // taken, and `granted` will not run; false when there was none, or its bytes were taken already
  // (`granted` has run or is running on the thread that gave them back).
  bool cancelWait();
  // Whether the request waits, and what it waits for would be there once the holds aside from the
  // line (finished requests) gave back what they hold.
  bool waitsOnlyForFinished() const;
  // Ends any wait, gives back everything held and leaves the line. The Hold may take bytes again,
  // and then stands at the back of the line.
  void release();
  std::size_t holding() const;

 private:
  friend class HeldBytes;
  Hold(std::shared_ptr<Line> line, bool aside) : line_(std::move(line)), aside_(aside) {}

  std::shared_ptr<Line> line_;
  // Where the request stands in line (or aside); 0 while it holds nothing and does not wait.
  std::uint64_t place_ = 0;
  bool aside_ = false;
};

// The bytes of request heads being read at once, across every connection. A connection whose head
// needs more buffer than it has asks here; past the maximum it reads no more until bytes are given
// back, first come, first served: once one waits, later ones wait behind it even where theirs fit.
class HeadBytes {
 public:
  // A queued take, to cancel it with.
  enum class Ticket : std::uint64_t {};
  // Called once the bytes a connection waited for were taken for it.
  using Available = std::move_only_function<void()>;

  explicit HeadBytes(std::size_t maximum);
  HeadBytes(const HeadBytes&) = delete;
  HeadBytes& operator=(const HeadBytes&) = delete;

  // Takes `n` bytes now (nullopt), or queues the take and returns its ticket: `available` runs exactly
  // once, later, after the n bytes were taken for it, unless cancel() came first. Throws
  // std::invalid_argument for n past the maximum, which could never be taken.
  std::optional<Ticket> take(std::size_t n, Available available);
  // Takes `n` bytes when they fit now and no take is queued: true; otherwise false, with nothing
  // taken or queued.
  bool tryTake(std::size_t n);
  // True when the take was removed from the queue with nothing taken (`available` will not run);
  // false when its bytes were taken already (`available` has run or is running): they are the
  // caller's to give back. The takes queued behind it may be granted here.
  bool cancel(Ticket ticket);
  // Gives back `n` of the bytes taken; the queued takes that fit now are granted, in order.
  void give(std::size_t n);
  std::size_t held() const;

 private:
  struct Queued {
    std::size_t n;
    Available available;
  };

  // Takes the bytes of the queued takes that fit now, from the front, and returns their callbacks.
  std::vector<Available> grantLocked();

  const std::size_t maximum_;
  mutable std::mutex mutex_;  // guards everything below
  std::size_t held_ = 0;
  std::uint64_t next_ = 0;
  // The queued takes by their ticket, which is their order.
  std::map<std::uint64_t, Queued> queue_;
};

}  // namespace talvex::gateway::internal

#endif  // GATEWAY_INTERNAL_HELD_BYTES_H_
