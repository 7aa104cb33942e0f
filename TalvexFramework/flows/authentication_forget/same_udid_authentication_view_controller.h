// The same-device check of authentication (step kind 7): as it loads, the screen sends the
// device's vendor identifier (the empty text when the device gives none), once, without a tap or a
// loader. Built with the nib "SameUDIDAuthenticationViewController" of the framework bundle; it
// resolves "AuthenticateUsingSameUDIDUseCase" and "AuthenticationConfigurationsViewModel" when it
// is built.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_SAME_UDID_AUTHENTICATION_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_SAME_UDID_AUTHENTICATION_VIEW_CONTROLLER_H_

#include <memory>
#include <optional>
#include <string>

#include "TalvexFramework/flows/authentication_forget/silent_check_view_models.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "platform/reactive/passthrough_subject.h"

namespace talvex {

class SameUDIDAuthenticationViewController : public BaseViewController {
 public:
  // SameUDIDAuthenticationViewController("SameUDIDAuthenticationViewController", frameworkBundle())
  SameUDIDAuthenticationViewController(std::optional<std::string> nibName,
                                       std::shared_ptr<const platform::foundation::Bundle> bundle);

  const std::shared_ptr<SameUDIDAuthenticationViewModel>& screenViewModel() const { return screenViewModel_; }

  void viewDidLoad() override;
  void bind() override;

 private:
  const platform::reactive::PassthroughSubject<SameUDIDAuthenticationViewModel::Input> input_;
  const std::shared_ptr<SameUDIDAuthenticationViewModel> screenViewModel_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_SAME_UDID_AUTHENTICATION_VIEW_CONTROLLER_H_
