// The location check of authentication (step kind 8): as it loads, the screen asks the location
// provider for the device's position and sends it at once, under the loader, without a map or a
// tap. No position: a popup whose "exit" reports "locationAccessFailed" to the host and closes the
// framework; a refusal of the server ends the session ("exit").
// Built with the nib "LocationAuthenticationViewController" of the framework bundle; it resolves
// "GetDeviceLocationUseCase", "AuthenticateDeviceLocationUseCase" and
// "AuthenticationConfigurationsViewModel" when it is built.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_LOCATION_AUTHENTICATION_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_LOCATION_AUTHENTICATION_VIEW_CONTROLLER_H_

#include <memory>
#include <optional>
#include <string>

#include "TalvexFramework/flows/authentication_forget/location_authentication_view_model.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "platform/reactive/passthrough_subject.h"

namespace talvex {

class LocationAuthenticationViewController : public BaseViewController {
 public:
  // LocationAuthenticationViewController("LocationAuthenticationViewController", frameworkBundle())
  LocationAuthenticationViewController(std::optional<std::string> nibName,
                                       std::shared_ptr<const platform::foundation::Bundle> bundle);

  const std::shared_ptr<LocationAuthenticationViewModel>& screenViewModel() const { return screenViewModel_; }

  void viewDidLoad() override;
  void bind() override;

  // Action selectors of the nib (the nib wires neither to a control): ask for the position again,
  // and send the one received.
  void startButtonAction();
  void continueClicked();

 private:
  void handle(const LocationAuthenticationViewModel::Output& output);
  void showFetchingFailure();

  const platform::reactive::PassthroughSubject<LocationAuthenticationViewModel::Input> input_;
  const std::shared_ptr<LocationAuthenticationViewModel> screenViewModel_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_LOCATION_AUTHENTICATION_VIEW_CONTROLLER_H_
