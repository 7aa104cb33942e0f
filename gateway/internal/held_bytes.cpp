#include "gateway/internal/held_bytes.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <utility>
#include <vector>

namespace talvex::gateway::internal {

namespace {

// Whether `n` more bytes fit beside `held` and `reserved` within `limit` (without overflow).
bool fits(std::size_t held, std::size_t reserved, std::size_t n, std::size_t limit) {
  return held <= limit && reserved <= limit - held && n <= limit - held - reserved;
}

// A callback that threw would lose the grants after it: it ends the process instead.
template <typename Callback>
void run(Callback& callback) noexcept {
  if (callback) callback();
}

}  // namespace

// What the holds of one HeldBytes share; the holds keep it alive.
struct HeldBytes::Line {
  struct Waiter {
    std::uint64_t place;
    std::size_t total;
    std::size_t needs;  // beyond what it holds: what it reserves
    Hold::Granted granted;
  };

  explicit Line(std::size_t maximum) : maximum(maximum), largeLimit(largestHold(maximum)) {}

  // The most that may be held once a request holds `total` bytes in all.
  std::size_t limitFor(std::size_t total) const { return total > kSmallRequestBytes ? largeLimit : maximum; }
  static bool small(std::size_t total) { return total <= kSmallRequestBytes; }
  static std::size_t plus(std::size_t a, std::size_t b) { return a + b < a ? SIZE_MAX : a + b; }

  // What the waits keep for themselves from a request that would hold `total` bytes: everything the
  // oldest and the holds aside wait for; from a small request only what small ones wait for, since
  // large ones may never use the small requests' share and those bytes come back soon.
  std::size_t reservedFrom(std::size_t total) const {
    const bool fromSmall = small(total);
    std::size_t reserved = waiter && (!fromSmall || small(waiter->total)) ? waiter->needs : 0;
    for (const Waiter& w : asideWaiters) {
      if (!fromSmall || small(w.total)) reserved = plus(reserved, w.needs);
    }
    return reserved;
  }

  std::size_t asideHolding(std::uint64_t place) const {
    const auto found = aside.find(place);
    return found == aside.end() ? 0 : found->second;
  }

  // Takes the bytes of the waits that fit now (the oldest's first, then the holds aside in the order
  // they came), and returns their callbacks, to run once unlocked.
  std::vector<Hold::Granted> grantLocked() {
    std::vector<Hold::Granted> granted;
    if (waiter && fits(held, 0, waiter->needs, limitFor(waiter->total))) {
      held += waiter->needs;
      holdings[waiter->place] = waiter->total;
      granted.push_back(std::move(std::exchange(waiter, std::nullopt)->granted));
    }
    // Each in the order they came, beside what those before it that still wait keep from it.
    std::size_t beforeAll = waiter ? waiter->needs : 0;
    std::size_t beforeSmall = waiter && small(waiter->total) ? waiter->needs : 0;
    for (auto next = asideWaiters.begin(); next != asideWaiters.end();) {
      if (!fits(held, small(next->total) ? beforeSmall : beforeAll, next->needs, limitFor(next->total))) {
        beforeAll = plus(beforeAll, next->needs);
        if (small(next->total)) beforeSmall = plus(beforeSmall, next->needs);
        ++next;
        continue;
      }
      held += next->needs;
      asideHeld += next->needs;
      aside[next->place] = next->total;
      granted.push_back(std::move(next->granted));
      next = asideWaiters.erase(next);
    }
    return granted;
  }

  const std::size_t maximum;
  const std::size_t largeLimit;
  mutable std::mutex mutex;  // guards everything below
  std::size_t held = 0;
  // Of those, what the holds aside hold.
  std::size_t asideHeld = 0;
  std::uint64_t nextPlace = 1;
  // What each request in line holds, by its place: the first is the oldest.
  std::map<std::uint64_t, std::size_t> holdings;
  // What each hold aside from the line holds.
  std::map<std::uint64_t, std::size_t> aside;
  // The oldest, while it waits.
  std::optional<Waiter> waiter;
  // The holds aside that wait, first come first served.
  std::deque<Waiter> asideWaiters;
};

namespace {

void runAll(std::vector<HeldBytes::Hold::Granted>& granted) noexcept {
  for (auto& callback : granted) run(callback);
}

}  // namespace

HeldBytes::HeldBytes(std::size_t maximum) : line_(std::make_shared<Line>(maximum)) {}

HeldBytes::Hold HeldBytes::open() { return Hold(line_, /*aside=*/false); }

HeldBytes::Hold HeldBytes::openAside() { return Hold(line_, /*aside=*/true); }

std::size_t HeldBytes::held() const {
  std::lock_guard lock(line_->mutex);
  return line_->held;
}

HeldBytes::Counts HeldBytes::counts() const {
  std::lock_guard lock(line_->mutex);
  return {.held = line_->held,
          .inLine = line_->holdings.size(),
          .oldestWaits = line_->waiter.has_value(),
          .aside = line_->aside.size(),
          .asideWaiting = line_->asideWaiters.size()};
}

HeldBytes::Hold::Hold(Hold&& other) noexcept
    : line_(std::move(other.line_)), place_(std::exchange(other.place_, 0)), aside_(other.aside_) {}

HeldBytes::Hold& HeldBytes::Hold::operator=(Hold&& other) noexcept {
  if (this != &other) {
    release();
    line_ = std::move(other.line_);
    place_ = std::exchange(other.place_, 0);
    aside_ = other.aside_;
  }
  return *this;
}

HeldBytes::Hold::Result HeldBytes::Hold::holdAtLeast(std::size_t total, Granted granted) {
  if (!line_) return total == 0 ? Result::taken : Result::refused;
  Line& line = *line_;
  std::lock_guard lock(line.mutex);
  if (aside_) {
    const std::size_t holds = place_ == 0 ? 0 : line.asideHolding(place_);
    if (total <= holds) return Result::taken;
    const bool waits = std::ranges::any_of(line.asideWaiters, [&](const Line::Waiter& w) { return w.place == place_; });
    if (place_ != 0 && waits) return Result::refused;  // one wait at a time
    const std::size_t n = total - holds;
    const std::size_t limit = line.limitFor(total);
    if (place_ == 0) place_ = line.nextPlace++;
    // Never with what those that wait already keep.
    if (fits(line.held, line.reservedFrom(total), n, limit)) {
      line.held += n;
      line.asideHeld += n;
      line.aside[place_] = total;
      return Result::taken;
    }
    if (!granted || total > limit) return Result::refused;
    line.asideWaiters.push_back(Line::Waiter{place_, total, n, std::move(granted)});
    return Result::waiting;
  }
  const std::size_t holds = place_ == 0 ? 0 : line.holdings.at(place_);
  if (total <= holds) return Result::taken;
  if (line.waiter && line.waiter->place == place_) return Result::refused;  // one wait at a time
  const std::size_t n = total - holds;
  const std::size_t limit = line.limitFor(total);
  if (fits(line.held, line.reservedFrom(total), n, limit)) {
    line.held += n;
    if (place_ == 0) place_ = line.nextPlace++;
    line.holdings[place_] = total;
    return Result::taken;
  }
  // Only the oldest waits, and while it does no other request is the oldest. A request that holds
  // nothing yet is the oldest when no other is under way (what is held stands aside).
  const bool oldest = !line.waiter && (place_ != 0 ? line.holdings.begin()->first == place_ : line.holdings.empty());
  if (!oldest || !granted || total > limit) return Result::refused;
  if (place_ == 0) {
    place_ = line.nextPlace++;
    line.holdings[place_] = 0;
  }
  line.waiter = Line::Waiter{place_, total, n, std::move(granted)};
  return Result::waiting;
}

bool HeldBytes::Hold::cancelWait() {
  if (!line_ || place_ == 0) return false;
  Granted dropped;  // destroyed once unlocked
  std::vector<Granted> granted;
  {
    Line& line = *line_;
    std::lock_guard lock(line.mutex);
    if (aside_) {
      const auto found =
          std::ranges::find_if(line.asideWaiters, [&](const Line::Waiter& w) { return w.place == place_; });
      if (found == line.asideWaiters.end()) return false;
      dropped = std::move(found->granted);
      line.asideWaiters.erase(found);
    } else {
      if (!line.waiter || line.waiter->place != place_) return false;
      dropped = std::move(std::exchange(line.waiter, std::nullopt)->granted);
    }
    // What it reserved, or its place in the queue, may let others in.
    granted = line.grantLocked();
  }
  runAll(granted);
  return true;
}

bool HeldBytes::Hold::waitsOnlyForFinished() const {
  if (!line_ || place_ == 0 || aside_) return false;
  const Line& line = *line_;
  std::lock_guard lock(line.mutex);
  if (!line.waiter || line.waiter->place != place_) return false;
  return fits(line.held - line.asideHeld, 0, line.waiter->needs, line.limitFor(line.waiter->total));
}

void HeldBytes::Hold::release() {
  if (!line_ || place_ == 0) return;
  Granted dropped;  // destroyed once unlocked
  std::vector<Granted> granted;
  {
    Line& line = *line_;
    std::lock_guard lock(line.mutex);
    const std::uint64_t place = std::exchange(place_, 0);
    if (aside_) {
      const auto found =
          std::ranges::find_if(line.asideWaiters, [&](const Line::Waiter& w) { return w.place == place; });
      if (found != line.asideWaiters.end()) {
        dropped = std::move(found->granted);
        line.asideWaiters.erase(found);
      }
      if (const auto held = line.aside.find(place); held != line.aside.end()) {
        line.held -= held->second;
        line.asideHeld -= held->second;
        line.aside.erase(held);
      }
    } else {
      if (line.waiter && line.waiter->place == place) {
        dropped = std::move(std::exchange(line.waiter, std::nullopt)->granted);
      }
      line.held -= line.holdings.at(place);
      line.holdings.erase(place);
    }
    granted = line.grantLocked();
  }
  runAll(granted);
}

void HeldBytes::Hold::stepAside() {
  if (!line_ || aside_) return;
  aside_ = true;
  if (place_ == 0) return;
  Granted dropped;  // destroyed once unlocked
  std::vector<Granted> granted;
  {
    Line& line = *line_;
    std::lock_guard lock(line.mutex);
    // A request whose handling is done waits for nothing more; what it reserved may let others in.
    if (line.waiter && line.waiter->place == place_) {
      dropped = std::move(std::exchange(line.waiter, std::nullopt)->granted);
      granted = line.grantLocked();
    }
    line.aside[place_] = line.holdings.at(place_);
    line.asideHeld += line.holdings.at(place_);
    line.holdings.erase(place_);
  }
  runAll(granted);
}

std::size_t HeldBytes::Hold::holding() const {
  if (!line_ || place_ == 0) return 0;
  std::lock_guard lock(line_->mutex);
  return aside_ ? line_->asideHolding(place_) : line_->holdings.at(place_);
}

HeadBytes::HeadBytes(std::size_t maximum) : maximum_(maximum) {}

std::optional<HeadBytes::Ticket> HeadBytes::take(std::size_t n, Available available) {
  if (n > maximum_) throw std::invalid_argument("more head bytes than may ever be held");
  std::lock_guard lock(mutex_);
  if (queue_.empty() && fits(held_, 0, n, maximum_)) {
    held_ += n;
    return std::nullopt;
  }
  const std::uint64_t ticket = next_++;
  queue_.emplace(ticket, Queued{n, std::move(available)});
  return Ticket{ticket};
}

bool HeadBytes::tryTake(std::size_t n) {
  std::lock_guard lock(mutex_);
  if (!queue_.empty() || !fits(held_, 0, n, maximum_)) return false;
  held_ += n;
  return true;
}

bool HeadBytes::cancel(Ticket ticket) {
  Available dropped;  // destroyed once unlocked
  std::vector<Available> granted;
  {
    std::lock_guard lock(mutex_);
    const auto queued = queue_.find(static_cast<std::uint64_t>(ticket));
    if (queued == queue_.end()) return false;
    dropped = std::move(queued->second.available);
    queue_.erase(queued);
    granted = grantLocked();
  }
  for (Available& available : granted) run(available);
  return true;
}

void HeadBytes::give(std::size_t n) {
  std::vector<Available> granted;
  {
    std::lock_guard lock(mutex_);
    held_ -= n;
    granted = grantLocked();
  }
  for (Available& available : granted) run(available);
}

std::size_t HeadBytes::held() const {
  std::lock_guard lock(mutex_);
  return held_;
}

std::vector<HeadBytes::Available> HeadBytes::grantLocked() {
  std::vector<Available> granted;
  while (!queue_.empty() && fits(held_, 0, queue_.begin()->second.n, maximum_)) {
    held_ += queue_.begin()->second.n;
    granted.push_back(std::move(queue_.begin()->second.available));
    queue_.erase(queue_.begin());
  }
  return granted;
}

}  // namespace talvex::gateway::internal
