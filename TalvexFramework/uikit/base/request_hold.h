// The reference to a view model that a request's subscription keeps: the view model stays alive
// until the request ends, as the screens expect, but the reference is never dropped on the URL
// session's queue where the request ends. Dropped anywhere but on the main queue, it is handed to
// the main queue and released there, so the last release of a view model (and of whatever the view
// model owns: subjects, subscriptions, screens' closures) always runs on the main queue.
//
//   initializeRequestUseCase_->execute(params)
//       .sink([self = RequestHold(shared_from_this())](const Completion& c) { self->finish(c); }, ...)
//       .store(cancellables_);
//
// Input sinks (a screen's events into its view model) hold their view model weakly instead.
// Thread contract: a hold may be copied and dropped on any thread.
#ifndef TALVEXFRAMEWORK_UIKIT_BASE_REQUEST_HOLD_H_
#define TALVEXFRAMEWORK_UIKIT_BASE_REQUEST_HOLD_H_

#include <memory>
#include <utility>

#include "platform/dispatch/dispatch_queue.h"

namespace talvex {

template <class T>
class RequestHold {
 public:
  explicit RequestHold(std::shared_ptr<T> held) : held_(std::move(held)) {}
  RequestHold(const RequestHold&) = default;
  RequestHold(RequestHold&&) noexcept = default;
  RequestHold& operator=(const RequestHold&) = delete;
  RequestHold& operator=(RequestHold&&) = delete;
  ~RequestHold() {
    if (!held_) return;
    const auto& main = platform::dispatch::DispatchQueue::main();
    if (main->isCurrent()) return;
    main->async([held = std::move(held_)] {});
  }

  T* operator->() const { return held_.get(); }
  const std::shared_ptr<T>& get() const { return held_; }

 private:
  std::shared_ptr<T> held_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_UIKIT_BASE_REQUEST_HOLD_H_
