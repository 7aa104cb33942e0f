// Stand-in for Foundation's URLSessionDataTask: one request of a URL session whose reply body
// is gathered in memory and handed to a completion handler.
//
// Thread contract: resume(), cancel() and state() may be called from any thread. The completion
// handler runs exactly once, on the session's delegate queue, unless the task is never resumed
// and never cancelled. A resumed task runs to its end even when nobody holds the task or the
// session any more.
#ifndef PLATFORM_NET_URL_SESSION_DATA_TASK_H_
#define PLATFORM_NET_URL_SESSION_DATA_TASK_H_

#include <memory>

#include "platform/net/url_request.h"

namespace platform::net {

namespace internal {
class Transfer;
}  // namespace internal

class URLSessionDataTask {
 public:
  enum class State { running, suspended, canceling, completed };

  // Made by URLSession::dataTask(); not meant to be built by hand.
  explicit URLSessionDataTask(std::shared_ptr<internal::Transfer> transfer);
  URLSessionDataTask(const URLSessionDataTask&) = delete;
  URLSessionDataTask& operator=(const URLSessionDataTask&) = delete;

  // Starts the request. A task starts suspended; calling resume() again, or after cancel(),
  // does nothing.
  void resume();
  // Stops the request wherever it is (waiting, connecting, sending or receiving). Unless the
  // task has already completed, its completion handler then runs with URLError::Code::cancelled
  // and no data or response. Calling it again does nothing.
  void cancel();

  State state() const;
  const URLRequest& originalRequest() const;

 private:
  std::shared_ptr<internal::Transfer> transfer_;
};

}  // namespace platform::net

#endif  // PLATFORM_NET_URL_SESSION_DATA_TASK_H_
