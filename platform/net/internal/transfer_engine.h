// The worker behind one URL session: a curl multi handle driven on the thread of the session's
// delegate queue, between the queue's tasks. A finished transfer's completion handler is posted to
// the queue from that same thread, so a reply reaches its handler without a hand-off between
// threads; the only one left is the caller's request reaching the worker.
//
// Thread contract: submit(), cancel(), cancelAll(), stopDownloads() and release() may be called
// from any thread; they queue a command and wake the worker, which alone touches the multi handle
// and the easy handles. The delegate queue's thread ends once nothing holds the queue and no
// transfer is left; transfers keep the queue, so a resumed transfer runs to its end after the
// session is gone.
#ifndef PLATFORM_NET_INTERNAL_TRANSFER_ENGINE_H_
#define PLATFORM_NET_INTERNAL_TRANSFER_ENGINE_H_

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/dispatch/serial_queue.h"
#include "platform/net/internal/curl_handles.h"
#include "platform/net/url_session_configuration.h"

namespace platform::net::internal {

class Transfer;

class EngineState final : public dispatch::SerialQueue::Driver {
 public:
  explicit EngineState(URLSessionConfiguration configuration);
  ~EngineState() override;

  // Queues a started transfer. Returns false, queuing nothing, once the session was invalidated
  // or released.
  bool submit(std::shared_ptr<Transfer> transfer);
  // Stops a started transfer, which then completes as cancelled.
  void cancel(std::shared_ptr<Transfer> transfer);
  // Stops every transfer and refuses new ones.
  void cancelAll();
  // Stops the downloads started so far (their files removed before they complete as cancelled) and
  // refuses later ones; other transfers go on. `stopped` runs on the worker's thread once the
  // stopped downloads have been completed, so that what it posts to the delegate queue runs after
  // their handlers and after those of downloads that had finished before.
  void stopDownloads(std::function<void()> stopped);
  // The session is gone: finish what runs and take nothing new.
  void release();

  // The worker's turn on the delegate queue's thread (SerialQueue::Driver).
  void drive(std::chrono::steady_clock::time_point until) override;
  void wake() override;
  bool busy() override;

 private:
  struct Command {
    enum class Kind { submit, cancel, cancelAll, stopDownloads } kind;
    std::shared_ptr<Transfer> transfer;
    std::function<void()> done;
  };
  struct Exchange;
  class Worker;

  const URLSessionConfiguration configuration_;
  const MultiHandle multi_;
  // Touched only on the delegate queue's thread; declared after the multi handle it uses.
  const std::unique_ptr<Worker> worker_;

  // Raised by every command and every task posted to the delegate queue: the worker has something
  // to look at. The worker lowers it at the end of each turn, before the queue looks for tasks.
  std::atomic<bool> pending_{false};
  // Set while the worker waits in curl_multi_poll(). Paired with pending_ (both sequentially
  // consistent): either the worker sees the news before it sleeps, or the sender sees it asleep and
  // wakes it, so a wake-up (a system call) is sent only to a sleeping worker.
  std::atomic<bool> sleeping_{false};

  std::mutex mutex_;
  std::vector<Command> commands_;
  std::size_t inFlight_ = 0;  // submitted and not yet finished by the worker
  bool refusing_ = false;
  bool refusingDownloads_ = false;
  bool released_ = false;
};

// A session's worker and its delegate queue, whose thread drives the worker.
class TransferEngine {
 public:
  TransferEngine(URLSessionConfiguration configuration, std::string queueLabel);
  // Releases the worker: it takes nothing new and lets its running transfers finish.
  ~TransferEngine();
  TransferEngine(const TransferEngine&) = delete;
  TransferEngine& operator=(const TransferEngine&) = delete;

  const std::shared_ptr<EngineState>& state() const { return state_; }
  const std::shared_ptr<dispatch::SerialQueue>& delegateQueue() const { return delegateQueue_; }

 private:
  const std::shared_ptr<EngineState> state_;
  const std::shared_ptr<dispatch::SerialQueue> delegateQueue_;
};

}  // namespace platform::net::internal

#endif  // PLATFORM_NET_INTERNAL_TRANSFER_ENGINE_H_
