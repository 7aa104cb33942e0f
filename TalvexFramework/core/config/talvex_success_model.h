// What the framework hands the host when a flow ends successfully.
#ifndef TALVEXFRAMEWORK_CORE_CONFIG_TALVEX_SUCCESS_MODEL_H_
#define TALVEXFRAMEWORK_CORE_CONFIG_TALVEX_SUCCESS_MODEL_H_

#include <optional>
#include <string>
#include <utility>

namespace talvex {

class TalvexSuccessModel;

namespace internal {
// Only the framework builds success reports.
TalvexSuccessModel makeSuccessModel(std::optional<std::string> documentNumber, std::optional<std::string> applicantId);
}  // namespace internal

// A value, read-only to the host.
class TalvexSuccessModel {
 public:
  const std::optional<std::string>& documentNumber() const { return documentNumber_; }
  const std::optional<std::string>& applicantId() const { return applicantId_; }

 private:
  friend TalvexSuccessModel internal::makeSuccessModel(std::optional<std::string>, std::optional<std::string>);
  TalvexSuccessModel(std::optional<std::string> documentNumber, std::optional<std::string> applicantId)
      : documentNumber_(std::move(documentNumber)), applicantId_(std::move(applicantId)) {}

  std::optional<std::string> documentNumber_;
  std::optional<std::string> applicantId_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_CONFIG_TALVEX_SUCCESS_MODEL_H_
