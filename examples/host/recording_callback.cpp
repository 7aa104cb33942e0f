/*
 * Turns each framework call into a HostEvent and appends it to events_ under mutex_. take() swaps
 * the list out under the same lock, so each event is handed over once, in the order the calls were
 * added.
 */
#include "examples/host/recording_callback.h"

namespace talvex::host {

void RecordingCallBack::talvexDidSucceed(const TalvexSuccessModel& model) {
  add(SucceedEvent{.applicantId = model.applicantId(), .documentNumber = model.documentNumber()});
}

void RecordingCallBack::talvexDidFail(const TalvexErrorModel& model) {
  add(FailEvent{.errorMessage = model.errorMessage(), .applicantId = model.applicantId()});
}

void RecordingCallBack::didInitializeRequest(const std::string& requestId) {
  add(InitializeRequestEvent{.requestId = requestId});
}

std::vector<HostEvent> RecordingCallBack::take() {
  std::lock_guard lock(mutex_);
  return std::exchange(events_, {});
}

void RecordingCallBack::add(HostEvent event) {
  std::lock_guard lock(mutex_);
  events_.push_back(std::move(event));
}

}  // namespace talvex::host
