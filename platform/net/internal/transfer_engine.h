// The worker behind one URL session: a curl multi handle driven on a thread of its own.
//
// Thread contract: submit(), cancel(), cancelAll() and release() may be called from any thread;
// they queue a command and wake the worker, which alone touches the multi handle and the easy
// handles. The worker ends once the session has released it and no transfer is left; the session
// joins it then, or leaves it to finish its transfers on its own.
#ifndef PLATFORM_NET_INTERNAL_TRANSFER_ENGINE_H_
#define PLATFORM_NET_INTERNAL_TRANSFER_ENGINE_H_

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/net/internal/curl_handles.h"
#include "platform/net/url_session_configuration.h"

namespace platform::net::internal {

class Transfer;

class EngineState {
 public:
  explicit EngineState(URLSessionConfiguration configuration);

  // Queues a started transfer. Returns false, queuing nothing, once the session was invalidated
  // or released.
  bool submit(std::shared_ptr<Transfer> transfer);
  // Stops a started transfer, which then completes as cancelled.
  void cancel(std::shared_ptr<Transfer> transfer);
  // Stops every transfer and refuses new ones.
  void cancelAll();
  // The session is gone: finish what runs, take nothing new, then end the worker. Returns whether
  // the worker had nothing left to do.
  bool release();

  // The worker's loop; returns when released and idle.
  static void work(std::shared_ptr<EngineState> state);

 private:
  struct Command {
    enum class Kind { submit, cancel, cancelAll } kind;
    std::shared_ptr<Transfer> transfer;
  };
  struct Exchange;
  class Worker;

  void wake();

  const URLSessionConfiguration configuration_;
  const MultiHandle multi_;

  std::mutex mutex_;
  std::vector<Command> commands_;
  // Set with every command; lets the idle worker look for new work without the lock.
  std::atomic<bool> hasCommands_{false};
  // Set while the idle worker looks for commands before sleeping: it will find a new one without
  // a wake-up. Paired with hasCommands_ (both sequentially consistent), so that either the worker
  // sees the command or the sender sees the worker gone to sleep and wakes it.
  std::atomic<bool> looking_{false};
  std::size_t inFlight_ = 0;  // submitted and not yet finished by the worker
  bool refusing_ = false;
  bool released_ = false;
};

class TransferEngine {
 public:
  explicit TransferEngine(URLSessionConfiguration configuration);
  // Releases the worker; joins it when it has nothing left to do, else lets it finish alone.
  ~TransferEngine();
  TransferEngine(const TransferEngine&) = delete;
  TransferEngine& operator=(const TransferEngine&) = delete;

  const std::shared_ptr<EngineState>& state() const { return state_; }

 private:
  std::shared_ptr<EngineState> state_;
  std::thread thread_;
};

}  // namespace platform::net::internal

#endif  // PLATFORM_NET_INTERNAL_TRANSFER_ENGINE_H_
