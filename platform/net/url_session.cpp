#include "platform/net/url_session.h"

#include "platform/dispatch/serial_queue.h"
#include "platform/net/internal/transfer.h"
#include "platform/net/internal/transfer_engine.h"

namespace platform::net {

std::shared_ptr<URLSession> URLSession::make(URLSessionConfiguration configuration) {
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
  auto transfer = std::make_shared<internal::Transfer>(std::move(request), std::move(completionHandler),
                                                       engine_->delegateQueue(), engine_->state());
  return std::make_shared<URLSessionDataTask>(std::move(transfer));
}

std::shared_ptr<URLSessionDataTask> URLSession::dataTask(URL url, CompletionHandler completionHandler) {
  return dataTask(URLRequest(std::move(url)), std::move(completionHandler));
}

reactive::AnyPublisher<DataTaskOutput> URLSession::dataTaskPublisher(URLRequest request) {
  using reactive::Completion;
  using reactive::SimpleSubscription;
  using reactive::Subscriber;
  return reactive::AnyPublisher<DataTaskOutput>([session = shared_from_this(), request = std::move(request)](
                                                    std::shared_ptr<Subscriber<DataTaskOutput>> subscriber) {
    // The subscription's cancel reaches the task, which is made after it.
    struct TaskSlot {
      std::mutex mutex;
      std::shared_ptr<URLSessionDataTask> task;
    };
    auto slot = std::make_shared<TaskSlot>();
    auto subscription = std::make_shared<SimpleSubscription>([slot] {
      std::shared_ptr<URLSessionDataTask> task;
      {
        std::lock_guard lock(slot->mutex);
        task = std::move(slot->task);
      }
      if (task) task->cancel();
    });
    auto task = session->dataTask(
        request, [subscriber, subscription](std::optional<std::vector<std::uint8_t>> data,
                                            std::shared_ptr<const URLResponse> response, ErrorPtr error) {
          if (subscription->isCancelled()) return;
          if (error) {
            subscriber->receiveCompletion(Completion::failure(std::move(error)));
            return;
          }
          subscriber->receiveValue(
              DataTaskOutput{std::move(data).value_or(std::vector<std::uint8_t>{}), std::move(response)});
          if (!subscription->isCancelled()) subscriber->receiveCompletion(Completion::finished());
        });
    {
      std::lock_guard lock(slot->mutex);
      slot->task = task;
    }
    subscriber->receiveSubscription(subscription);
    if (!subscription->isCancelled()) task->resume();
  });
}

std::shared_ptr<dispatch::DispatchQueue> URLSession::delegateQueue() const { return engine_->delegateQueue(); }

void URLSession::invalidateAndCancel() { engine_->state()->cancelAll(); }

}  // namespace platform::net
