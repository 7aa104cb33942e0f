/*
 * Moves one transfer through suspended, running, canceling and completed, changing state only
 * under its mutex. resume hands the transfer to the engine through a weak pointer. cancel either
 * completes a suspended transfer itself or asks the engine to stop a running one. complete takes
 * the handler out once and posts it to the delegate queue. For a download, that posted block then
 * removes the file and only then releases its lock.
 */
#include "platform/net/internal/transfer.h"

#include <unistd.h>

#include "platform/dispatch/hand_offs.h"
#include "platform/net/internal/transfer_engine.h"

namespace platform::net::internal {

using State = URLSessionDataTask::State;

DownloadLock::~DownloadLock() {
  // A descriptor of -1 means no lock was ever taken.
  if (fd >= 0) ::close(fd);
}

Outcome Outcome::failure(URLError::Code code, std::string detail) {
  return Outcome{std::nullopt, nullptr, std::make_shared<const URLError>(code, std::move(detail)), std::nullopt,
                 nullptr};
}

Transfer::Transfer(URLRequest request, Handler handler, std::shared_ptr<dispatch::SerialQueue> delegateQueue,
                   std::weak_ptr<EngineState> engine, std::optional<std::filesystem::path> downloadDirectory)
    : request_(std::move(request)),
      delegateQueue_(std::move(delegateQueue)),
      engine_(std::move(engine)),
      downloadDirectory_(std::move(downloadDirectory)),
      handler_(std::move(handler)) {}

void Transfer::resume() {
  {
    std::lock_guard lock(mutex_);
    // Only a suspended transfer starts, so a second resume, or a resume after cancel, does
    // nothing.
    if (state_ != State::suspended) return;
    state_ = State::running;
  }
  // From the delegate queue (a reply handler sending the next request) the worker is on this very
  // thread; from anywhere else the request changes threads.
  if (!delegateQueue_->isCurrent()) dispatch::countThreadHandOff();
  auto engine = engine_.lock();
  // With the engine gone or refusing work, the transfer is already marked running and complete
  // marks it completed with a cancelled error.
  if (!engine || !engine->submit(shared_from_this())) complete(Outcome::failure(URLError::Code::cancelled));
}

void Transfer::cancel() {
  State before;
  {
    std::lock_guard lock(mutex_);
    before = state_;
    // A transfer that is already canceling or completed is left alone.
    if (before != State::suspended && before != State::running) return;
    state_ = State::canceling;
  }
  // A suspended transfer never reached the worker, so nothing else would complete it.
  if (before == State::suspended) {
    complete(Outcome::failure(URLError::Code::cancelled));
    return;
  }
  // A running transfer belongs to the worker, which stops it and completes it.
  if (auto engine = engine_.lock()) engine->cancel(shared_from_this());
}

State Transfer::state() const {
  std::lock_guard lock(mutex_);
  return state_;
}

void Transfer::complete(Outcome outcome) {
  Handler handler;
  {
    std::lock_guard lock(mutex_);
    // Cancel and the worker can both reach here, and moving the handler out under the lock means
    // it runs at most once.
    if (state_ == State::completed) return;
    state_ = State::completed;
    handler = std::move(handler_);
  }
  delegateQueue_->async([handler = std::move(handler), outcome = std::move(outcome)]() mutable {
    if (auto* data = std::get_if<URLSession::CompletionHandler>(&handler)) {
      if (*data) (*data)(std::move(outcome.data), std::move(outcome.response), std::move(outcome.error));
      return;
    }
    auto& download = std::get<URLSession::DownloadCompletionHandler>(handler);
    // The location is passed without std::move because the path is still needed for the removal
    // below.
    if (download) download(outcome.location, std::move(outcome.response), std::move(outcome.error));
    if (outcome.location) {
      std::error_code ignored;
      // Removal errors are ignored, because the handler has already had its chance to use the
      // file.
      std::filesystem::remove(*outcome.location, ignored);
    }
    outcome.lock.reset();  // after the removal, so that no sweep finds the file unlocked
  });
}

}  // namespace platform::net::internal
