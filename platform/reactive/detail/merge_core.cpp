/*
 * Tracks flatMap's subscriptions under one mutex: the upstream, and a map from id to each inner's
 * subscription, which stays null until it arrives. over_ marks the merged stream as ended. The
 * finish and fail calls return true only for the single call that ends it, so the caller sends the
 * completion once. Subscriptions that must be cancelled are cancelled after the lock is released.
 */
#include "platform/reactive/detail/merge_core.h"

#include <vector>

namespace platform::reactive::internal {

void MergeCore::setUpstream(std::shared_ptr<Subscription> upstream) {
  if (!upstream) return;
  {
    std::lock_guard lock(mutex_);
    if (!over_ && !upstreamDone_ && !upstream_) {
      upstream_ = std::move(upstream);
      return;
    }
  }
  // A second upstream, or one arriving after upstream finished or the merge ended, is cancelled at
  // once.
  upstream->cancel();
}

std::uint64_t MergeCore::beginInner() {
  std::lock_guard lock(mutex_);
  if (over_) return 0;
  auto id = nextId_++;
  inners_.emplace(id, nullptr);
  return id;
}

void MergeCore::setInner(std::uint64_t id, std::shared_ptr<Subscription> inner) {
  if (!inner) return;
  {
    std::lock_guard lock(mutex_);
    auto it = inners_.find(id);
    if (it != inners_.end() && !it->second) {
      it->second = std::move(inner);
      return;
    }
    if (!over_) return;  // that inner already finished
  }
  inner->cancel();
}

bool MergeCore::innerFinished(std::uint64_t id) {
  std::shared_ptr<Subscription> released;
  // The lock is declared after `released`, so it is unlocked before the inner's subscription is
  // destroyed.
  std::lock_guard lock(mutex_);
  auto it = inners_.find(id);
  if (over_ || it == inners_.end()) return false;
  released = std::move(it->second);
  inners_.erase(it);
  if (!upstreamDone_ || !inners_.empty()) return false;
  over_ = true;
  return true;
}

bool MergeCore::upstreamFinished() {
  std::shared_ptr<Subscription> released;
  std::lock_guard lock(mutex_);
  if (over_ || upstreamDone_) return false;
  upstreamDone_ = true;
  released = std::move(upstream_);
  if (!inners_.empty()) return false;
  over_ = true;
  return true;
}

bool MergeCore::stopAll() {
  std::vector<std::shared_ptr<Subscription>> toCancel;
  {
    std::lock_guard lock(mutex_);
    if (over_) return false;
    over_ = true;
    if (upstream_) toCancel.push_back(std::move(upstream_));
    for (auto& [id, inner] : inners_) {
      if (inner) toCancel.push_back(std::move(inner));
    }
    inners_.clear();
  }
  for (auto& subscription : toCancel) subscription->cancel();
  return true;
}

bool MergeCore::fail() { return stopAll(); }

bool MergeCore::live() const {
  std::lock_guard lock(mutex_);
  return !over_;
}

void MergeCore::cancel() { stopAll(); }

}  // namespace platform::reactive::internal
