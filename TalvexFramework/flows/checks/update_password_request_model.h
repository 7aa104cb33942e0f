// A new password and its retyped copy, as the update and forget flows send them. A plain value.
#ifndef TALVEXFRAMEWORK_FLOWS_CHECKS_UPDATE_PASSWORD_REQUEST_MODEL_H_
#define TALVEXFRAMEWORK_FLOWS_CHECKS_UPDATE_PASSWORD_REQUEST_MODEL_H_

#include <string>

#include "TalvexFramework/networking/request/parameter_value.h"

namespace talvex {

struct UpdatePasswordRequestModel {
  std::string newPassword;
  std::string confirmPassword;

  // {"newPassword": text, "confirmedPassword": text}.
  Parameters parameters() const {
    return Parameters{{"newPassword", newPassword}, {"confirmedPassword", confirmPassword}};
  }
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_CHECKS_UPDATE_PASSWORD_REQUEST_MODEL_H_
