// The end of onboarding's one server call: GET "/Applicant/GetApplicantId", which answers
// {"value": applicant id} for the session's request. No query, no body; sent with the token
// that the caller gives.
// Thread contract: an immutable value; safe to share and read from any thread.
#ifndef TALVEXFRAMEWORK_UIKIT_BASE_APPLICANT_REQUEST_H_
#define TALVEXFRAMEWORK_UIKIT_BASE_APPLICANT_REQUEST_H_

#include <string>
#include <variant>

#include "TalvexFramework/networking/request/request_protocol.h"

namespace talvex {

class ApplicantRequest final : public RequestProtocol {
 public:
  static ApplicantRequest getApplicantId() { return ApplicantRequest(); }

  std::string path() const override { return "/Applicant/GetApplicantId"; }
  bool isPost() const override { return false; }
  RequestParameters parameters() const override { return std::monostate{}; }

 private:
  ApplicantRequest() = default;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_UIKIT_BASE_APPLICANT_REQUEST_H_
