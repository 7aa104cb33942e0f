// One data task's shared state: the request, the completion handler and where the task stands.
// The task handle, the session's worker and the delegate queue all reach it, so every change of
// state happens under its mutex, and the handler is taken out exactly once.
#ifndef PLATFORM_NET_INTERNAL_TRANSFER_H_
#define PLATFORM_NET_INTERNAL_TRANSFER_H_

#include <filesystem>
#include <memory>
#include <mutex>
#include <variant>

#include "platform/dispatch/serial_queue.h"
#include "platform/net/url_error.h"
#include "platform/net/url_session.h"
#include "platform/net/url_session_data_task.h"

namespace platform::net::internal {

class EngineState;

// A lock held on a download's file while it is in use, on a descriptor of its own: the next
// download into the folder removes only files whose lock nobody holds (left by a process that
// ended mid-download).
struct DownloadLock {
  int fd = -1;
  DownloadLock() = default;
  DownloadLock(const DownloadLock&) = delete;
  DownloadLock& operator=(const DownloadLock&) = delete;
  ~DownloadLock();
};

// What a finished transfer hands to its completion handler: the body in `data`, or for a
// download the file that holds it in `location` (and its lock, let go once the file is removed).
struct Outcome {
  std::optional<std::vector<std::uint8_t>> data;
  std::shared_ptr<const URLResponse> response;
  ErrorPtr error;
  std::optional<std::filesystem::path> location;
  std::shared_ptr<DownloadLock> lock;

  static Outcome failure(URLError::Code code, std::string detail = {});
};

class Transfer : public std::enable_shared_from_this<Transfer> {
 public:
  using Handler = std::variant<URLSession::CompletionHandler, URLSession::DownloadCompletionHandler>;

  // A download (a download handler) streams the body into a file in `downloadDirectory`.
  Transfer(URLRequest request, Handler handler, std::shared_ptr<dispatch::SerialQueue> delegateQueue,
           std::weak_ptr<EngineState> engine, std::optional<std::filesystem::path> downloadDirectory = std::nullopt);

  // Hands the transfer to the session's worker; a task whose session no longer takes work
  // completes as cancelled.
  void resume();
  void cancel();
  URLSessionDataTask::State state() const;
  const URLRequest& request() const { return request_; }
  const std::optional<std::filesystem::path>& downloadDirectory() const { return downloadDirectory_; }

  // Posts the handler with `outcome` to the delegate queue, unless the transfer has completed
  // already; a download's file is removed once the handler has returned. Called by the worker,
  // or by cancel() for a task that never started.
  void complete(Outcome outcome);

 private:
  const URLRequest request_;
  const std::shared_ptr<dispatch::SerialQueue> delegateQueue_;
  const std::weak_ptr<EngineState> engine_;
  const std::optional<std::filesystem::path> downloadDirectory_;

  mutable std::mutex mutex_;
  URLSessionDataTask::State state_ = URLSessionDataTask::State::suspended;
  Handler handler_;
};

}  // namespace platform::net::internal

#endif  // PLATFORM_NET_INTERNAL_TRANSFER_H_
