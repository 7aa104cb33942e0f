// The bodies and replies of the forget flow's calls that belong to this flow alone. Plain values;
// each request record gives its body map with parameters().
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_REQUEST_MODELS_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_REQUEST_MODELS_H_

#include <optional>
#include <string>

#include "TalvexFramework/core/config/talvex_forget_types.h"
#include "TalvexFramework/networking/request/parameter_value.h"

namespace talvex {

// {"nationalIdOrPassportNumber": text, "step": the kind's raw value}.
struct GenerateForgetRequestTokenRequestModel {
  std::string nationalIdOrPassportNumber;
  TalvexForgetTypes step;
  Parameters parameters() const {
    return Parameters{{"nationalIdOrPassportNumber", nationalIdOrPassportNumber}, {"step", rawValue(step)}};
  }
};

// No body: the kind's raw value is the last segment of the path.
struct InitializeForgetRequestModel {
  TalvexForgetTypes step;
};

// {"password": text, "updateStepId": the kind's raw value}.
struct PasswordForgetValidationRequestModel {
  std::string password;
  TalvexForgetTypes updateStep;
  Parameters parameters() const { return Parameters{{"password", password}, {"updateStepId", rawValue(updateStep)}}; }
};

// One forget step the applicant may take. A kind the framework does not know decodes as none.
struct ForgetStepModel {
  std::optional<TalvexForgetTypes> updateStepId;
  std::optional<std::string> lastUpdatedDate;
  bool operator==(const ForgetStepModel&) const = default;
};

// The applicant's default e-mail address: {"value": text}, required.
struct GetDefaultMailResponseModel {
  std::string value;
  bool operator==(const GetDefaultMailResponseModel&) const = default;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_REQUEST_MODELS_H_
