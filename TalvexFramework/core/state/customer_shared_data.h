// The customer id that the server returns with an identity-document upload, carried
// from the document steps to the face steps. One instance per registry fill, reached
// through the registry key "CustomerSharedData".
//
// Thread contract: written on the URL session's queue and read on any queue; the field
// sits behind a lock.
#ifndef TALVEXFRAMEWORK_CORE_STATE_CUSTOMER_SHARED_DATA_H_
#define TALVEXFRAMEWORK_CORE_STATE_CUSTOMER_SHARED_DATA_H_

#include <mutex>
#include <optional>
#include <string>

namespace talvex {

class CustomerSharedData {
 public:
  // Absent until the document steps store one.
  std::optional<std::string> customerId() const {
    std::lock_guard lock(mutex_);
    return customerId_;
  }
  void setCustomerId(std::optional<std::string> customerId) {
    std::lock_guard lock(mutex_);
    customerId_ = std::move(customerId);
  }

 private:
  mutable std::mutex mutex_;
  std::optional<std::string> customerId_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_STATE_CUSTOMER_SHARED_DATA_H_
