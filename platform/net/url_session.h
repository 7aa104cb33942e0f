// Stand-in for Foundation's URLSession over libcurl: sends HTTP/1.1 requests for data and
// download tasks and delivers their outcomes on the session's own serial delegate queue. Leaves
// out delegates, upload and stream tasks, resumable downloads, caches and cookies.
//
// Thread contract: every member may be called from any thread. Each session drives its transfers
// on the thread of its delegate queue, between the queue's tasks, and runs completion handlers (and
// the publisher form's values and completions) in order on that queue, never on the caller's
// thread and never synchronously inside dataTask() or resume(). A handler that takes long holds up
// the session's other transfers for that time, as any task of the queue does. Connections are kept alive and reused by
// later requests to the same host and port. https always verifies the server's certificate and name.
//
// Dropping the last reference to a session lets its running tasks finish and deliver; a session
// makes no new tasks after invalidateAndCancel().
#ifndef PLATFORM_NET_URL_SESSION_H_
#define PLATFORM_NET_URL_SESSION_H_

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/dispatch/dispatch_queue.h"
#include "platform/foundation/error.h"
#include "platform/net/url.h"
#include "platform/net/url_request.h"
#include "platform/net/url_response.h"
#include "platform/net/url_session_configuration.h"
#include "platform/net/url_session_data_task.h"
#include "platform/reactive/any_publisher.h"

namespace platform::net {

namespace internal {
class TransferEngine;
}  // namespace internal

// What the publisher form delivers for a reply: the body and the response (an HTTPURLResponse).
struct DataTaskOutput {
  std::vector<std::uint8_t> data;
  std::shared_ptr<const URLResponse> response;
};

// What the publisher form of a download delivers: the temporary file that holds the body and the
// response (an HTTPURLResponse).
struct DownloadTaskOutput {
  std::filesystem::path location;
  std::shared_ptr<const URLResponse> response;
};

class URLSession : public std::enable_shared_from_this<URLSession> {
 public:
  // Called once per task on the delegate queue. On a reply (any HTTP status), `data` holds the
  // body (possibly empty; for a status that is no success, at most the configuration's
  // maximumErrorBodyLength bytes of it), `response` is an HTTPURLResponse and `error` is null.
  // On a failure, `data` is nullopt, `response` is null and `error` is a URLError.
  using CompletionHandler = std::move_only_function<void(std::optional<std::vector<std::uint8_t>> data,
                                                         std::shared_ptr<const URLResponse> response, ErrorPtr error)>;
  // Called once per download task on the delegate queue. On a reply (any HTTP status),
  // `location` is a temporary file that holds the body (cut as a data task's is), `response` is
  // an HTTPURLResponse and `error` is null; the file is removed when the handler returns, so a
  // handler that keeps it moves it first. On a failure, `location` is nullopt, `response` is
  // null, `error` is a URLError, and no file is left behind.
  using DownloadCompletionHandler = std::move_only_function<void(
      std::optional<std::filesystem::path> location, std::shared_ptr<const URLResponse> response, ErrorPtr error)>;

  // A session with a copy of `configuration` and a serial delegate queue of its own.
  static std::shared_ptr<URLSession> make(
      URLSessionConfiguration configuration = URLSessionConfiguration::defaultConfiguration());
  // The process-wide session with the default configuration. It is never torn down.
  static std::shared_ptr<URLSession> shared();

  ~URLSession();
  URLSession(const URLSession&) = delete;
  URLSession& operator=(const URLSession&) = delete;

  const URLSessionConfiguration& configuration() const { return configuration_; }

  // A suspended task for `request`; nothing is sent until resume().
  std::shared_ptr<URLSessionDataTask> dataTask(URLRequest request, CompletionHandler completionHandler);
  // A suspended "GET" task for `url` with the default request time-out.
  std::shared_ptr<URLSessionDataTask> dataTask(URL url, CompletionHandler completionHandler);
  // A suspended task for `request` that streams the reply body into a new file (mode 0600) in
  // `directory`, an existing folder; put it on the file system where the file is to stay, so that
  // moving the file is a rename. A body longer than maximumDownloadLength fails the task.
  std::shared_ptr<URLSessionDataTask> downloadTask(URLRequest request, std::filesystem::path directory,
                                                   DownloadCompletionHandler completionHandler);

  // A cold publisher that sends `request` once per subscriber, when it subscribes. It delivers on
  // the delegate queue one DataTaskOutput and `finished` for a reply (any HTTP status), or a
  // URLError failure. Cancelling the subscription stops the transfer, and nothing is delivered
  // after cancel() has returned. The publisher keeps the session alive.
  reactive::AnyPublisher<DataTaskOutput> dataTaskPublisher(URLRequest request);
  // The same for a download task into `directory`. The file is removed once the value has been
  // delivered: a subscriber that keeps it moves it while it receives the value.
  reactive::AnyPublisher<DownloadTaskOutput> downloadTaskPublisher(URLRequest request, std::filesystem::path directory);

  // The serial queue that runs this session's completion handlers and publisher events.
  std::shared_ptr<dispatch::DispatchQueue> delegateQueue() const;

  // Cancels every task of the session (each completes with URLError::Code::cancelled). Tasks
  // made afterwards complete with URLError::Code::cancelled as soon as they are resumed.
  void invalidateAndCancel();
  // Cancels the download tasks resumed so far, as their cancel() does, and every download task
  // resumed later: each completes with URLError::Code::cancelled, its partial file removed first.
  // Waits, `wait` at the most, until that is done and the handlers of the downloads that had
  // finished already have run, so that no download file is left when it returns; false when the
  // wait ran out. On the delegate queue's own thread it does not wait (the handlers run after the
  // caller's task). Data tasks go on, and the session takes new ones as before. (Foundation reaches
  // the same through getAllTasks.)
  bool cancelDownloadTasks(std::chrono::milliseconds wait = std::chrono::seconds(5));

 private:
  struct Token {};

 public:
  URLSession(Token, URLSessionConfiguration configuration);

 private:
  const URLSessionConfiguration configuration_;
  // The worker and the delegate queue whose thread drives it.
  const std::unique_ptr<internal::TransferEngine> engine_;
};

}  // namespace platform::net

#endif  // PLATFORM_NET_URL_SESSION_H_
