// The host's listener for the end of a flow.
//
// Thread contract: talvexDidSucceed and talvexDidFail are called on the main queue;
// didInitializeRequest on the URL session's queue, right after onboarding's initialize
// request. The framework skips every call when the host gave no listener.
#ifndef TALVEXFRAMEWORK_CORE_CONFIG_TALVEX_CALLBACK_H_
#define TALVEXFRAMEWORK_CORE_CONFIG_TALVEX_CALLBACK_H_

#include <string>

#include "TalvexFramework/core/config/talvex_error_model.h"
#include "TalvexFramework/core/config/talvex_success_model.h"

namespace talvex {

// The host implements it and passes a std::shared_ptr in its configuration record, which
// keeps the listener alive until the next entry call replaces the record.
class TalvexCallBack {
 public:
  virtual ~TalvexCallBack() = default;

  // The flow ended successfully.
  virtual void talvexDidSucceed(const TalvexSuccessModel& model) = 0;
  // The flow ended with an error, or the applicant left.
  virtual void talvexDidFail(const TalvexErrorModel& model) = 0;
  // The server opened a new onboarding request with this request id.
  virtual void didInitializeRequest(const std::string& requestId) = 0;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_CONFIG_TALVEX_CALLBACK_H_
