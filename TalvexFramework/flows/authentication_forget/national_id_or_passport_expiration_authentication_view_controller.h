// The document-expiry check of authentication (step kind 6): as it loads, the screen asks the
// server to check the expiry of the applicant's registered national ID or passport, once, without
// a tap or a loader. Built with the nib "NationalIDOrPassportExpirationAuthenticationViewController"
// of the framework bundle; it resolves "AuthenticateIdOrPassportExpirationUseCase" and
// "AuthenticationConfigurationsViewModel" when it is built.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_NATIONAL_ID_OR_PASSPORT_EXPIRATION_AUTHENTICATION_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_NATIONAL_ID_OR_PASSPORT_EXPIRATION_AUTHENTICATION_VIEW_CONTROLLER_H_

#include <memory>
#include <optional>
#include <string>

#include "TalvexFramework/flows/authentication_forget/silent_check_view_models.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "platform/reactive/passthrough_subject.h"

namespace talvex {

class NationalIDOrPassportExpirationAuthenticationViewController : public BaseViewController {
 public:
  // NationalIDOrPassportExpirationAuthenticationViewController(
  //     "NationalIDOrPassportExpirationAuthenticationViewController", frameworkBundle())
  NationalIDOrPassportExpirationAuthenticationViewController(
      std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle);

  const std::shared_ptr<NationalIDOrPassportExpirationAuthenticationViewModel>& screenViewModel() const {
    return screenViewModel_;
  }

  void viewDidLoad() override;
  void bind() override;

 private:
  const platform::reactive::PassthroughSubject<NationalIDOrPassportExpirationAuthenticationViewModel::Input> input_;
  const std::shared_ptr<NationalIDOrPassportExpirationAuthenticationViewModel> screenViewModel_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_NATIONAL_ID_OR_PASSPORT_EXPIRATION_AUTHENTICATION_VIEW_CONTROLLER_H_
