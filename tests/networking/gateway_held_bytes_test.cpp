// The gateway's counts of the request bytes and head bytes held at once, driven directly.
#include "gateway/internal/held_bytes.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <random>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace talvex::gateway::internal {
namespace {

using Hold = HeldBytes::Hold;
using Result = Hold::Result;

constexpr std::size_t kMiB = 1u << 20;

// For requests that must not wait: a grant fails the test.
void neverGranted() { ADD_FAILURE() << "granted a request that should not wait"; }

// Two large bodies that together fill exactly what large requests may hold. B, the younger, grows
// piece by piece as its bytes come, then the older A takes its declared length at once. A request
// that held a step more than it asked for left A waiting for bytes nobody used, and then refused.
TEST(HeldBytes, ARequestHoldsExactlyWhatItAskedFor) {
  constexpr std::size_t kA = 65 * kMiB + kMiB / 4;
  constexpr std::size_t kB = 126 * kMiB;
  HeldBytes held(kA + kB + kSmallRequestShare);
  Hold a = held.open();
  Hold b = held.open();
  ASSERT_EQ(a.holdAtLeast(16u << 10, neverGranted), Result::taken);
  for (std::size_t sent = 16u << 10; sent <= kB; sent += 16u << 10) {
    ASSERT_EQ(b.holdAtLeast(sent, neverGranted), Result::taken) << sent;
    ASSERT_EQ(b.holding(), sent);
    ASSERT_EQ(held.held(), a.holding() + sent);
  }
  EXPECT_EQ(a.holdAtLeast(kA, neverGranted), Result::taken);
  EXPECT_EQ(a.holding(), kA);
  EXPECT_EQ(b.holdAtLeast(kB - 1, neverGranted), Result::taken) << "it holds that much already";
  EXPECT_EQ(b.holding(), kB);
  EXPECT_EQ(held.held(), kA + kB);
}

// The oldest request waits until what the others give back is enough, and its callback runs only
// then, once its bytes are taken; meanwhile the bytes given back are kept for it.
TEST(HeldBytes, TheOldestWaitsUntilTheOthersGiveBackEnough) {
  HeldBytes held(10);
  Hold oldest = held.open();
  Hold first = held.open();
  Hold second = held.open();
  ASSERT_EQ(oldest.holdAtLeast(4, neverGranted), Result::taken);
  ASSERT_EQ(first.holdAtLeast(3, neverGranted), Result::taken);
  ASSERT_EQ(second.holdAtLeast(3, neverGranted), Result::taken);
  EXPECT_EQ(oldest.holdAtLeast(11, neverGranted), Result::refused) << "more than there is: it would wait in vain";
  EXPECT_EQ(oldest.holdAtLeast(8, {}), Result::refused) << "with no callback, it may not wait";

  int grants = 0;
  std::size_t heldWhenGranted = 0;
  ASSERT_EQ(oldest.holdAtLeast(8,
                               [&] {
                                 ++grants;
                                 heldWhenGranted = held.held();
                               }),
            Result::waiting);
  EXPECT_EQ(grants, 0);
  EXPECT_EQ(oldest.holding(), 4u);
  first.release();
  EXPECT_EQ(grants, 0) << "3 of the 4 bytes it waits for are free";
  Hold newcomer = held.open();
  EXPECT_EQ(second.holdAtLeast(4, neverGranted), Result::refused) << "a younger request does not wait";
  EXPECT_EQ(newcomer.holdAtLeast(1, neverGranted), Result::refused) << "what was given back is the oldest's";

  second.release();
  EXPECT_EQ(grants, 1);
  EXPECT_EQ(heldWhenGranted, 8u) << "its bytes were taken before its callback ran";
  EXPECT_EQ(oldest.holding(), 8u);
  EXPECT_FALSE(oldest.cancelWait()) << "granted already";
  EXPECT_EQ(newcomer.holdAtLeast(2, neverGranted), Result::taken);
  EXPECT_EQ(held.held(), 10u);
  EXPECT_EQ(grants, 1);
}

// A large request that waits leaves the small share to small requests, whatever it waits for: a
// 2-byte POST was refused for seconds while the oldest waited, with megabytes free.
TEST(HeldBytes, SmallRequestsAreTakenBesideTheOldestsReservation) {
  HeldBytes held(192 * kMiB);
  Hold oldest = held.open();
  Hold large = held.open();
  ASSERT_EQ(oldest.holdAtLeast(100 * kMiB, neverGranted), Result::taken);
  ASSERT_EQ(large.holdAtLeast(80 * kMiB, neverGranted), Result::taken);
  bool granted = false;
  ASSERT_EQ(oldest.holdAtLeast(110 * kMiB, [&] { granted = true; }), Result::waiting);

  Hold tiny = held.open();
  Hold small = held.open();
  Hold tooMany = held.open();
  Hold younger = held.open();
  EXPECT_EQ(tiny.holdAtLeast(2, neverGranted), Result::taken);
  EXPECT_EQ(small.holdAtLeast(kSmallRequestBytes, neverGranted), Result::taken);
  EXPECT_EQ(tooMany.holdAtLeast(kSmallRequestBytes, neverGranted), Result::taken)
      << "the large one's reservation is never the small requests' share";
  EXPECT_EQ(younger.holdAtLeast(2 * kMiB, neverGranted), Result::refused) << "a large one does not fit";
  EXPECT_EQ(large.holdAtLeast(80 * kMiB + 1, neverGranted), Result::refused);
  std::vector<Hold> more;
  for (int i = 0; i < 9; ++i) {
    more.push_back(held.open());
    ASSERT_EQ(more.back().holdAtLeast(kSmallRequestBytes, neverGranted), Result::taken) << i;
  }
  Hold pastTheMaximum = held.open();
  EXPECT_EQ(pastTheMaximum.holdAtLeast(kSmallRequestBytes, neverGranted), Result::refused) << "past 192 MiB";
  more.clear();
  EXPECT_FALSE(granted);

  large.release();
  EXPECT_TRUE(granted);
  EXPECT_EQ(held.held(), 112 * kMiB + 2);
}

// Large requests may hold all but kSmallRequestShare; small ones may use the rest.
TEST(HeldBytes, LargeRequestsLeaveTheSmallShareFree) {
  constexpr std::size_t kMaximum = 192 * kMiB;
  constexpr std::size_t kLarge = kMaximum - kSmallRequestShare;
  HeldBytes held(kMaximum);
  Hold oldest = held.open();
  Hold large = held.open();
  ASSERT_EQ(oldest.holdAtLeast(100 * kMiB, neverGranted), Result::taken);
  EXPECT_EQ(large.holdAtLeast(kLarge - 100 * kMiB, neverGranted), Result::taken) << "exactly what large ones may";
  EXPECT_EQ(oldest.holdAtLeast(kLarge + 1, neverGranted), Result::refused) << "the share is never its: no wait";

  std::vector<Hold> small;
  for (std::size_t i = 0; i < kSmallRequestShare / kSmallRequestBytes; ++i) {
    small.push_back(held.open());
    ASSERT_EQ(small.back().holdAtLeast(kSmallRequestBytes, neverGranted), Result::taken) << i;
    // Past kSmallRequestBytes it is large, and no large one fits.
    ASSERT_EQ(small.back().holdAtLeast(kSmallRequestBytes + 1, neverGranted), Result::refused) << i;
  }
  EXPECT_EQ(held.held(), kMaximum);
  Hold more = held.open();
  EXPECT_EQ(more.holdAtLeast(1, neverGranted), Result::refused);
}

// A wait that ends before it is granted takes nothing, its callback never runs, and what it
// reserved is free again.
TEST(HeldBytes, AWaitEndedBeforeItsGrantTakesNothing) {
  const struct {
    const char* how;
    std::function<void(Hold&)> end;
    std::size_t stillHeld;
  } cases[] = {
      {"cancelled", [](Hold& hold) { EXPECT_TRUE(hold.cancelWait()); }, 4},
      {"released", [](Hold& hold) { hold.release(); }, 0},
      {"moved and destroyed", [](Hold& hold) { Hold gone = std::move(hold); }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    HeldBytes held(10);
    Hold oldest = held.open();
    Hold younger = held.open();
    ASSERT_EQ(oldest.holdAtLeast(4, neverGranted), Result::taken);
    ASSERT_EQ(younger.holdAtLeast(6, neverGranted), Result::taken);
    ASSERT_EQ(oldest.holdAtLeast(8, neverGranted), Result::waiting);
    c.end(oldest);
    younger.release();
    EXPECT_EQ(held.held(), c.stillHeld);
    EXPECT_FALSE(oldest.cancelWait()) << "no wait is left";
    EXPECT_EQ(younger.holdAtLeast(10 - c.stillHeld, neverGranted), Result::taken);
  }
}

// A hold gives back what it holds when destroyed or assigned over, and once only; moved, it keeps
// its place in line and its wait; released, it goes to the back of the line.
TEST(HeldBytes, AHoldGivesBackOnceAndKeepsItsPlaceWhenMoved) {
  HeldBytes held(10);
  {
    Hold scoped = held.open();
    ASSERT_EQ(scoped.holdAtLeast(3, neverGranted), Result::taken);
  }
  EXPECT_EQ(held.held(), 0u);

  Hold oldest = held.open();
  Hold younger = held.open();
  ASSERT_EQ(oldest.holdAtLeast(4, neverGranted), Result::taken);
  ASSERT_EQ(younger.holdAtLeast(6, neverGranted), Result::taken);
  Hold moved = std::move(oldest);
  oldest.release();
  oldest = Hold();
  EXPECT_EQ(held.held(), 10u) << "a moved-from hold gives nothing back";
  EXPECT_EQ(moved.holding(), 4u);

  int grants = 0;
  ASSERT_EQ(moved.holdAtLeast(5, [&] { ++grants; }), Result::waiting) << "still the oldest";
  Hold waiting = std::move(moved);
  younger = held.open();
  EXPECT_EQ(grants, 1) << "the younger's 6 bytes were given back when it was assigned over";
  EXPECT_EQ(waiting.holding(), 5u);
  EXPECT_EQ(held.held(), 5u);

  waiting.release();
  ASSERT_EQ(younger.holdAtLeast(6, neverGranted), Result::taken);
  ASSERT_EQ(waiting.holdAtLeast(4, neverGranted), Result::taken);
  EXPECT_EQ(waiting.holdAtLeast(5, neverGranted), Result::refused) << "now the younger of the two";
}

// What a request holds once its handling is done (a reply, a record line) stands aside from the
// line: it makes no younger request the younger one, so the oldest request still under way waits for
// it, even one that holds nothing yet. Large bodies sent one after another had been refused while the
// line of the one before was still being written.
TEST(HeldBytes, WhatIsHeldAfterTheHandlingStandsAsideAndTheOldestUnderWayWaitsForIt) {
  HeldBytes held(10);
  Hold done = held.open();
  Hold next = held.open();
  ASSERT_EQ(done.holdAtLeast(6, neverGranted), Result::taken);
  ASSERT_EQ(next.holdAtLeast(1, neverGranted), Result::taken);
  EXPECT_EQ(next.holdAtLeast(6, neverGranted), Result::refused) << "the one under way before it is the oldest";
  done.stepAside();
  EXPECT_EQ(done.holding(), 6u) << "it keeps what it holds";
  int grants = 0;
  ASSERT_EQ(next.holdAtLeast(6, [&] { ++grants; }), Result::waiting) << "now the oldest under way";
  done.release();
  EXPECT_EQ(grants, 1);
  EXPECT_EQ(held.held(), 6u);

  Hold line = held.open();
  ASSERT_EQ(line.holdAtLeast(4, neverGranted), Result::taken);
  line.stepAside();
  next.stepAside();
  Hold fresh = held.open();
  ASSERT_EQ(fresh.holdAtLeast(3, [&] { ++grants; }), Result::waiting) << "holding nothing, it is the oldest";
  Hold younger = held.open();
  EXPECT_EQ(younger.holdAtLeast(1, neverGranted), Result::refused) << "what is given back is the oldest's";
  line.release();
  EXPECT_EQ(grants, 2);
  EXPECT_EQ(held.counts().inLine, 1u);
  EXPECT_EQ(held.counts().aside, 1u);
}

// A hold aside (a reply) that does not fit waits, in the order they came, and is granted when room
// comes; it never takes what those waiting before it need, but one that fits beside them (a small
// reply behind a large one, in the small requests' share) is taken at once. A reply that did not fit
// had been refused after its handler ran.
TEST(HeldBytes, RepliesThatDoNotFitWaitInTheOrderTheyCame) {
  HeldBytes held(24 * kMiB);  // large ones may hold 16 MiB together
  Hold body = held.open();
  ASSERT_EQ(body.holdAtLeast(14 * kMiB, neverGranted), Result::taken);
  std::vector<int> order;
  Hold large = held.openAside();
  Hold small = held.openAside();
  Hold later = held.openAside();
  ASSERT_EQ(large.holdAtLeast(4 * kMiB, [&] { order.push_back(1); }), Result::waiting);
  EXPECT_EQ(small.holdAtLeast(kMiB, neverGranted), Result::taken) << "it fits beside what the large one needs";
  ASSERT_EQ(later.holdAtLeast(2 * kMiB, [&] { order.push_back(2); }), Result::waiting);
  EXPECT_EQ(held.counts().asideWaiting, 2u);
  Hold newcomer = held.open();
  EXPECT_EQ(newcomer.holdAtLeast(2 * kMiB, neverGranted), Result::refused) << "room that comes is theirs first";
  EXPECT_EQ(later.holdAtLeast(3 * kMiB, neverGranted), Result::refused) << "one wait at a time";

  body.release();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(held.held(), 7 * kMiB);
  EXPECT_EQ(held.counts().asideWaiting, 0u);

  // A wait given up lets those behind it in.
  Hold fill = held.open();
  ASSERT_EQ(fill.holdAtLeast(7 * kMiB, neverGranted), Result::taken);
  Hold first = held.openAside();
  Hold second = held.openAside();
  ASSERT_EQ(first.holdAtLeast(12 * kMiB, neverGranted), Result::waiting);
  ASSERT_EQ(second.holdAtLeast(2 * kMiB, [&] { order.push_back(3); }), Result::waiting);
  EXPECT_TRUE(first.cancelWait());
  EXPECT_EQ(order.back(), 3);
  EXPECT_EQ(first.holdAtLeast(16 * kMiB + 1, neverGranted), Result::refused) << "more than could ever be held";
}

// Head bytes are granted first come, first served: a take that fits waits behind one that came
// before it, and a cancelled take lets the ones behind it through.
TEST(HeadBytes, TakesAreGrantedInTheOrderTheyCame) {
  HeadBytes heads(10);
  std::vector<std::pair<int, std::size_t>> granted;  // which take, and what was held when it ran
  auto note = [&](int take) { return [&, take] { granted.emplace_back(take, heads.held()); }; };
  using Granted = std::vector<std::pair<int, std::size_t>>;

  EXPECT_FALSE(heads.take(6, note(0)));
  const auto second = heads.take(8, note(1));
  const auto third = heads.take(3, note(2));
  const auto fourth = heads.take(2, note(3));
  ASSERT_TRUE(second && third && fourth) << "3 and 2 would fit, but 8 came first";
  EXPECT_FALSE(heads.tryTake(1)) << "nor does one that would not wait";
  EXPECT_TRUE(granted.empty());
  heads.give(6);
  EXPECT_EQ(granted, (Granted{{1, 8}})) << "the 2 would fit beside the 8, but wait behind the 3";
  heads.give(8);
  EXPECT_EQ(granted, (Granted{{1, 8}, {2, 5}, {3, 5}}));
  EXPECT_FALSE(heads.cancel(*third)) << "granted already";

  const auto large = heads.take(9, note(4));
  const auto small = heads.take(1, note(5));
  ASSERT_TRUE(large && small);
  EXPECT_TRUE(heads.cancel(*large));
  EXPECT_EQ(granted.back(), std::make_pair(5, std::size_t{6})) << "the one behind it goes on";
  EXPECT_FALSE(heads.cancel(*large)) << "cancelled already";
  EXPECT_TRUE(heads.tryTake(4));
  EXPECT_FALSE(heads.tryTake(1));
  heads.give(10);
  EXPECT_EQ(heads.held(), 0u);
  EXPECT_EQ(granted.size(), 4u) << "the cancelled take never ran";
  EXPECT_THROW(heads.take(11, note(6)), std::invalid_argument) << "it would hold up every take behind it";
}

// Requests on several threads, each thread keeping a few open at once and never blocking: waits are
// cancelled as their time runs out, racing the grants on other threads. Every grant is told once,
// and every byte comes back.
TEST(HeldBytes, ManyThreadsLoseNoGrant) {
  constexpr int kThreads = 4, kSlots = 3, kSteps = 10000;
  HeldBytes held(16 * kMiB);
  std::atomic<int> grants{0}, granted{0};
  auto client = [&](unsigned seed) {
    std::minstd_rand random(seed);
    struct Request {
      Hold hold;
      std::size_t total = 0;
      int piecesLeft = 0;
      int waitLeft = -1;  // steps until its time runs out, while it waits
    };
    std::vector<Request> requests(kSlots);
    auto grantedHere = [&](Request& r) {
      ++granted;
      r.waitLeft = -1;
      EXPECT_EQ(r.hold.holding(), r.total);
    };
    for (int step = 0; step < kSteps; ++step) {
      Request& r = requests[random() % kSlots];
      if (r.waitLeft > 0) {
        --r.waitLeft;
        continue;
      }
      if (r.waitLeft == 0) {
        if (r.hold.cancelWait()) {
          r.hold.release();
          r.piecesLeft = 0;
          r.waitLeft = -1;
          continue;
        }
        grantedHere(r);
      }
      if (r.piecesLeft == 0) {
        r = {held.open(), 0, 2 + static_cast<int>(random() % 6)};
      }
      r.total += (64u << 10) + random() % (2 * kMiB);
      switch (r.hold.holdAtLeast(r.total, [&] { ++grants; })) {
        case Result::taken:
          EXPECT_EQ(r.hold.holding(), r.total);
          if (--r.piecesLeft == 0) r.hold.release();
          break;
        case Result::refused:
          r.hold.release();
          r.piecesLeft = 0;
          break;
        case Result::waiting:
          r.waitLeft = static_cast<int>(random() % 16);
          break;
      }
    }
    for (Request& r : requests) {
      if (r.waitLeft >= 0 && !r.hold.cancelWait()) grantedHere(r);
      r.hold.release();
    }
  };
  std::vector<std::jthread> threads;
  for (int i = 0; i < kThreads; ++i) threads.emplace_back(client, 17 + i);
  threads.clear();
  EXPECT_EQ(held.held(), 0u);
  EXPECT_EQ(grants, granted) << "callbacks run against grants seen by their requests";
}

// The same for head bytes: queued takes cancelled as their time runs out, racing grants.
TEST(HeadBytes, ManyThreadsLoseNoGrant) {
  constexpr int kThreads = 4, kSlots = 3, kSteps = 3000;
  constexpr std::size_t kMaximum = 256u << 10;
  HeadBytes heads(kMaximum);
  std::atomic<int> grants{0}, granted{0};
  auto client = [&](unsigned seed) {
    std::minstd_rand random(seed);
    struct Take {
      std::size_t n = 0;
      std::optional<HeadBytes::Ticket> ticket;
      int stepsLeft = 0;  // until it gives back, or while queued, until its time runs out
    };
    std::vector<Take> takes(kSlots);
    for (int step = 0; step < kSteps; ++step) {
      Take& t = takes[random() % kSlots];
      if (t.stepsLeft > 0) {
        --t.stepsLeft;
        continue;
      }
      if (t.ticket) {
        if (heads.cancel(*std::exchange(t.ticket, std::nullopt))) {
          t.n = 0;
          continue;
        }
        ++granted;
      }
      if (t.n > 0) {
        heads.give(std::exchange(t.n, 0));
        continue;
      }
      t.n = 1 + random() % (kMaximum / 2);
      t.ticket = heads.take(t.n, [&] { ++grants; });
      t.stepsLeft = static_cast<int>(random() % 8);
    }
    for (Take& t : takes) {
      if (t.ticket && heads.cancel(*t.ticket)) continue;
      if (t.ticket) ++granted;
      if (t.n > 0) heads.give(t.n);
    }
  };
  std::vector<std::jthread> threads;
  for (int i = 0; i < kThreads; ++i) threads.emplace_back(client, 29 + i);
  threads.clear();
  EXPECT_EQ(heads.held(), 0u);
  EXPECT_EQ(grants, granted);
}

}  // namespace
}  // namespace talvex::gateway::internal
