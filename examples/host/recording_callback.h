// The host's listener: it keeps each framework call as an event until the host takes it.
// Thread contract: the calls may come on any thread (didInitializeRequest comes on a URL session's
// queue); take() may be called from any thread and hands the events over in arrival order.
#ifndef EXAMPLES_HOST_RECORDING_CALLBACK_H_
#define EXAMPLES_HOST_RECORDING_CALLBACK_H_

#include <mutex>
#include <vector>

#include "TalvexFramework/core/config/talvex_callback.h"
#include "examples/host/host_event.h"

namespace talvex::host {

class RecordingCallBack final : public TalvexCallBack {
 public:
  void talvexDidSucceed(const TalvexSuccessModel& model) override;
  void talvexDidFail(const TalvexErrorModel& model) override;
  void didInitializeRequest(const std::string& requestId) override;

  // The events since the last call.
  std::vector<HostEvent> take();

 private:
  void add(HostEvent event);
  std::mutex mutex_;
  std::vector<HostEvent> events_;
};

}  // namespace talvex::host

#endif  // EXAMPLES_HOST_RECORDING_CALLBACK_H_
