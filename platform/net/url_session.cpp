/*
 * Builds a session's tasks as Transfer objects bound to its engine's delegate queue and state, and
 * wraps them in publishers whose subscriptions start and cancel them. Session-wide cancellation
 * goes through that state; cancelDownloadTasks then waits for a mark posted on the delegate queue
 * behind the handlers of the stopped downloads.
 */
#include "platform/net/url_session.h"

#include <future>

#include "platform/dispatch/serial_queue.h"
#include "platform/net/internal/transfer.h"
#include "platform/net/internal/transfer_engine.h"

namespace platform::net {

std::shared_ptr<URLSession> URLSession::make(URLSessionConfiguration configuration) {
  // Token is private, so only make() reaches the public constructor and every session is owned by
  // a shared_ptr, as shared_from_this below needs.
  return std::make_shared<URLSession>(Token{}, configuration);
}

std::shared_ptr<URLSession> URLSession::shared() {
  // Never destroyed: tasks of the shared session may still run while the process ends.
  static const auto* const session = new std::shared_ptr<URLSession>(make());
  return *session;
}

URLSession::URLSession(Token, URLSessionConfiguration configuration)
    : configuration_(configuration),
      engine_(std::make_unique<internal::TransferEngine>(configuration, "URLSession.delegateQueue")) {}

URLSession::~URLSession() = default;

std::shared_ptr<URLSessionDataTask> URLSession::dataTask(URLRequest request, CompletionHandler completionHandler) {
  // The task is returned without being resumed; the transfer carries the handler together with the
  // engine's queue and state.
  auto transfer = std::make_shared<internal::Transfer>(std::move(request), std::move(completionHandler),
                                                       engine_->delegateQueue(), engine_->state());
  return std::make_shared<URLSessionDataTask>(std::move(transfer));
}

std::shared_ptr<URLSessionDataTask> URLSession::dataTask(URL url, CompletionHandler completionHandler) {
  return dataTask(URLRequest(std::move(url)), std::move(completionHandler));
}

std::shared_ptr<URLSessionDataTask> URLSession::downloadTask(URLRequest request, std::filesystem::path directory,
                                                             DownloadCompletionHandler completionHandler) {
  auto transfer =
      std::make_shared<internal::Transfer>(std::move(request), std::move(completionHandler), engine_->delegateQueue(),
                                           engine_->state(), std::move(directory));
  return std::make_shared<URLSessionDataTask>(std::move(transfer));
}

namespace {

// The publisher form shared by both kinds of task: `makeTask(onReply)` builds the task, and
// `onReply` turns the handler's arguments into the delivered value.
template <class Output, class MakeTask>
reactive::AnyPublisher<Output> taskPublisher(MakeTask makeTask) {
  using reactive::Completion;
  using reactive::SimpleSubscription;
  using reactive::Subscriber;
  // The lambda runs once per subscription, so each subscriber builds and sends a task of its own.
  return reactive::AnyPublisher<Output>(
      [makeTask = std::move(makeTask)](std::shared_ptr<Subscriber<Output>> subscriber) {
        // The subscription's cancel reaches the task, which is made after it.
        struct TaskSlot {
          std::mutex mutex;
          std::shared_ptr<URLSessionDataTask> task;
        };
        // Shared by the cancel closure and the code below: a cancel that comes before the task is
        // stored finds no task and does nothing, and the isCancelled check before resume() then
        // keeps the task from starting.
        auto slot = std::make_shared<TaskSlot>();
        auto subscription = std::make_shared<SimpleSubscription>([slot] {
          std::shared_ptr<URLSessionDataTask> task;
          {
            std::lock_guard lock(slot->mutex);
            // Moving the task out means a second cancel finds nothing, and cancel() runs outside
            // the lock.
            task = std::move(slot->task);
          }
          if (task) task->cancel();
        });
        auto task = makeTask([subscriber, subscription](std::optional<Output> value, ErrorPtr error) {
          // After a cancel nothing is delivered; a value is followed by finished only when the
          // subscriber did not cancel while receiving it.
          if (subscription->isCancelled()) return;
          if (error || !value) {
            subscriber->receiveCompletion(Completion::failure(std::move(error)));
            return;
          }
          subscriber->receiveValue(std::move(*value));
          if (!subscription->isCancelled()) subscriber->receiveCompletion(Completion::finished());
        });
        {
          std::lock_guard lock(slot->mutex);
          // Stored before receiveSubscription, so a cancel made from inside it reaches the task.
          slot->task = task;
        }
        subscriber->receiveSubscription(subscription);
        if (!subscription->isCancelled()) task->resume();
      });
}

}  // namespace

reactive::AnyPublisher<DataTaskOutput> URLSession::dataTaskPublisher(URLRequest request) {
  // shared_from_this keeps the session alive as long as the publisher exists; the request is
  // copied into each task it makes.
  return taskPublisher<DataTaskOutput>([session = shared_from_this(), request = std::move(request)](auto deliver) {
    return session->dataTask(
        request, [deliver = std::move(deliver)](std::optional<std::vector<std::uint8_t>> data,
                                                std::shared_ptr<const URLResponse> response, ErrorPtr error) mutable {
          if (error) return deliver(std::nullopt, std::move(error));
          // A reply without data is delivered with an empty body.
          deliver(DataTaskOutput{std::move(data).value_or(std::vector<std::uint8_t>{}), std::move(response)}, nullptr);
        });
  });
}

reactive::AnyPublisher<DownloadTaskOutput> URLSession::downloadTaskPublisher(URLRequest request,
                                                                             std::filesystem::path directory) {
  return taskPublisher<DownloadTaskOutput>(
      [session = shared_from_this(), request = std::move(request), directory = std::move(directory)](auto deliver) {
        return session->downloadTask(
            request, directory,
            [deliver = std::move(deliver)](std::optional<std::filesystem::path> location,
                                           std::shared_ptr<const URLResponse> response, ErrorPtr error) mutable {
              // A reply that brought no location is handed on as a failure.
              if (error || !location) return deliver(std::nullopt, std::move(error));
              deliver(DownloadTaskOutput{std::move(*location), std::move(response)}, nullptr);
            });
      });
}

std::shared_ptr<dispatch::DispatchQueue> URLSession::delegateQueue() const { return engine_->delegateQueue(); }

void URLSession::invalidateAndCancel() { engine_->state()->cancelAll(); }

bool URLSession::cancelDownloadTasks(std::chrono::milliseconds wait) {
  // The worker completes the stopped downloads, then posts this mark behind their handlers.
  auto stopped = std::make_shared<std::promise<void>>();
  std::future<void> handled = stopped->get_future();
  // A weak reference, so the pending callback does not keep the queue alive; with no queue left
  // the mark is set at once.
  std::weak_ptr<dispatch::SerialQueue> queue = engine_->delegateQueue();
  engine_->state()->stopDownloads([queue, stopped] {
    if (auto delegateQueue = queue.lock()) {
      delegateQueue->async([stopped] { stopped->set_value(); });
    } else {
      stopped->set_value();
    }
  });
  // On the queue's own thread the mark can run only after the current task returns, so waiting
  // would just run out.
  if (engine_->delegateQueue()->isCurrent()) return false;
  return handled.wait_for(wait) == std::future_status::ready;
}

}  // namespace platform::net
