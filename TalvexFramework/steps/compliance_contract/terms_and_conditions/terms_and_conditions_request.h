// The terms step's server calls, their records and the use-case parameters. Every call carries
// the session token in "Authorization":
//
//   TermsAndConditionsRequest::getOrganizationTermsFileId()   // GET ".../GetDefaultTermsId" -> {"status": 12}
//   TermsAndConditionsRequest::getTermsFile(12)               // GET ".../GetTemplateById/12" -> the PDF
//   TermsAndConditionsRequest::agreeTermsAndConditions(true, 12)
//       // POST ".../InsertTermsAndConditionInfo" {"isAccept": true, "currentTermsAndConditionId": 12}
//
// Thread contract: immutable values; safe to share and read from any thread.
#ifndef TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_TERMS_AND_CONDITIONS_TERMS_AND_CONDITIONS_REQUEST_H_
#define TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_TERMS_AND_CONDITIONS_TERMS_AND_CONDITIONS_REQUEST_H_

#include <cstdint>
#include <string>
#include <variant>

#include "TalvexFramework/networking/request/request_protocol.h"

namespace talvex {

// The reply of the id request: the template id travels under the key "status".
struct GetOrganizationTermsFileIdResponseModel {
  std::int64_t id = 0;
};

struct GetOrganizationTermsFileIdUseCaseParams {};
struct GetTermsAndConditionsFileUseCaseParams {
  std::int64_t id = 0;
};
struct AgreeTermsAndConditionsUseCaseParams {
  bool isAccept = false;
  std::int64_t currentTermsAndConditionId = 0;
};

// "TermsConditionFile" and the template id in decimal; the download adds ".pdf".
inline std::string termsFileName(std::int64_t id) { return "TermsConditionFile" + std::to_string(id); }

class TermsAndConditionsRequest final : public RequestProtocol {
 public:
  struct GetOrganizationTermsFileId {};
  struct GetTermsFile {
    std::int64_t id;
  };
  using Case = std::variant<GetOrganizationTermsFileId, GetTermsFile, AgreeTermsAndConditionsUseCaseParams>;

  static TermsAndConditionsRequest getOrganizationTermsFileId() {
    return TermsAndConditionsRequest(GetOrganizationTermsFileId{});
  }
  static TermsAndConditionsRequest getTermsFile(std::int64_t id) { return TermsAndConditionsRequest(GetTermsFile{id}); }
  static TermsAndConditionsRequest agreeTermsAndConditions(bool isAccept, std::int64_t currentTermsAndConditionId) {
    return TermsAndConditionsRequest(AgreeTermsAndConditionsUseCaseParams{isAccept, currentTermsAndConditionId});
  }

  const Case& requestCase() const { return case_; }
  std::string path() const override;
  bool isPost() const override { return std::holds_alternative<AgreeTermsAndConditionsUseCaseParams>(case_); }
  RequestParameters parameters() const override;

 private:
  explicit TermsAndConditionsRequest(Case c) : case_(std::move(c)) {}
  Case case_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_TERMS_AND_CONDITIONS_TERMS_AND_CONDITIONS_REQUEST_H_
