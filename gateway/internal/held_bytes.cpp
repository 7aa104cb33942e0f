#include "gateway/internal/held_bytes.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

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

  // Takes the waiter's bytes when they fit now, and returns its callback, to run once unlocked.
  Hold::Granted grantLocked() {
    if (!waiter || !fits(held, 0, waiter->needs, limitFor(waiter->total))) return nullptr;
    held += waiter->needs;
    holdings[waiter->place] = waiter->total;
    return std::move(std::exchange(waiter, std::nullopt)->granted);
  }

  const std::size_t maximum;
  const std::size_t largeLimit;
  std::mutex mutex;  // guards everything below
  std::size_t held = 0;
  std::uint64_t nextPlace = 1;
  // What each request in line holds, by its place: the first is the oldest.
  std::map<std::uint64_t, std::size_t> holdings;
  // The oldest, while it waits.
  std::optional<Waiter> waiter;
};

HeldBytes::HeldBytes(std::size_t maximum) : line_(std::make_shared<Line>(maximum)) {}

HeldBytes::Hold HeldBytes::open() { return Hold(line_); }

std::size_t HeldBytes::held() const {
  std::lock_guard lock(line_->mutex);
  return line_->held;
}

HeldBytes::Hold::Hold(Hold&& other) noexcept : line_(std::move(other.line_)), place_(std::exchange(other.place_, 0)) {}

HeldBytes::Hold& HeldBytes::Hold::operator=(Hold&& other) noexcept {
  if (this != &other) {
    release();
    line_ = std::move(other.line_);
    place_ = std::exchange(other.place_, 0);
  }
  return *this;
}

HeldBytes::Hold::Result HeldBytes::Hold::holdAtLeast(std::size_t total, Granted granted) {
  if (!line_) return total == 0 ? Result::taken : Result::refused;
  Line& line = *line_;
  std::lock_guard lock(line.mutex);
  const std::size_t holds = place_ == 0 ? 0 : line.holdings.at(place_);
  if (total <= holds) return Result::taken;
  if (line.waiter && line.waiter->place == place_) return Result::refused;  // one wait at a time
  const std::size_t n = total - holds;
  const std::size_t limit = line.limitFor(total);
  if (fits(line.held, line.waiter ? line.waiter->needs : 0, n, limit)) {
    line.held += n;
    if (place_ == 0) place_ = line.nextPlace++;
    line.holdings[place_] = total;
    return Result::taken;
  }
  // Only the oldest waits, and while it does no other request is the oldest.
  const bool oldest = place_ != 0 && !line.waiter && line.holdings.begin()->first == place_;
  if (!oldest || !granted || total > limit) return Result::refused;
  line.waiter = Line::Waiter{place_, total, n, std::move(granted)};
  return Result::waiting;
}

bool HeldBytes::Hold::cancelWait() {
  if (!line_ || place_ == 0) return false;
  Granted dropped;  // destroyed once unlocked
  std::lock_guard lock(line_->mutex);
  if (!line_->waiter || line_->waiter->place != place_) return false;
  dropped = std::move(std::exchange(line_->waiter, std::nullopt)->granted);
  return true;
}

void HeldBytes::Hold::release() {
  if (!line_ || place_ == 0) return;
  Granted dropped, granted;  // run and destroyed once unlocked
  {
    Line& line = *line_;
    std::lock_guard lock(line.mutex);
    if (line.waiter && line.waiter->place == place_) {
      dropped = std::move(std::exchange(line.waiter, std::nullopt)->granted);
    }
    line.held -= line.holdings.at(place_);
    line.holdings.erase(std::exchange(place_, 0));
    granted = line.grantLocked();
  }
  run(granted);
}

std::size_t HeldBytes::Hold::holding() const {
  if (!line_ || place_ == 0) return 0;
  std::lock_guard lock(line_->mutex);
  return line_->holdings.at(place_);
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
