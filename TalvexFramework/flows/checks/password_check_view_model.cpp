/*
 * Sends the flow's password check only when the shared validator holds a valid password and no
 * request is already running, then publishes PasswordSubmitted on success.
 */
#include "TalvexFramework/flows/checks/password_check_view_model.h"

#include "TalvexFramework/uikit/base/request_hold.h"

namespace talvex {

void PasswordCheckViewModel::handle(const Input&) {
  if (!passwordValidator_->isValid()) return;
  if (!beginRequest()) return;
  sendCheck<EmptyResponseModel>(
      checkPassword(passwordValidator_->text()),
      [self = RequestHold(shared_from_this())](const EmptyResponseModel&) { self->publish(PasswordSubmitted{}); });
}

}  // namespace talvex
