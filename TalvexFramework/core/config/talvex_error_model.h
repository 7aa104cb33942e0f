// What the framework hands the host when a flow ends with an error or the applicant leaves.
#ifndef TALVEXFRAMEWORK_CORE_CONFIG_TALVEX_ERROR_MODEL_H_
#define TALVEXFRAMEWORK_CORE_CONFIG_TALVEX_ERROR_MODEL_H_

#include <optional>
#include <string>
#include <utility>

namespace talvex {

class TalvexErrorModel;

namespace internal {
// Only the framework builds error reports.
TalvexErrorModel makeErrorModel(std::string errorMessage, std::optional<std::string> applicantId);
}  // namespace internal

// A value, read-only to the host.
class TalvexErrorModel {
 public:
  const std::string& errorMessage() const { return errorMessage_; }
  const std::optional<std::string>& applicantId() const { return applicantId_; }

 private:
  friend TalvexErrorModel internal::makeErrorModel(std::string, std::optional<std::string>);
  TalvexErrorModel(std::string errorMessage, std::optional<std::string> applicantId)
      : errorMessage_(std::move(errorMessage)), applicantId_(std::move(applicantId)) {}

  std::string errorMessage_;
  std::optional<std::string> applicantId_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_CONFIG_TALVEX_ERROR_MODEL_H_
