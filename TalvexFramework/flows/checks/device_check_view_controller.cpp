/*
 * Wires the same-device screen. On load it hands its view model to the base and sends the vendor
 * identifier once. bind routes the view model's single success output to checkPassed. whenGone_
 * goes to bindOutputs unchanged and decides how a success that arrives after the screen has gone
 * is treated.
 */
#include "TalvexFramework/flows/checks/device_check_view_controller.h"

#include "TalvexFramework/core/device/vendor_identifier.h"

namespace talvex {

DeviceCheckViewController::DeviceCheckViewController(std::optional<std::string> nibName,
                                                     std::shared_ptr<const platform::foundation::Bundle> bundle,
                                                     std::shared_ptr<DeviceCheckViewModel> model,
                                                     WhenScreenGone whenGone)
    : BaseViewController(std::move(nibName), std::move(bundle)),
      screenViewModel_(std::move(model)),
      whenGone_(whenGone) {}

void DeviceCheckViewController::viewDidLoad() {
  // Set before the base's viewDidLoad runs, so that the base works with this screen's view model.
  viewModel = screenViewModel_;
  BaseViewController::viewDidLoad();
  input_.send(DeviceCheckInput::SubmitDeviceUDID{vendorIdentifierText()});
}

void DeviceCheckViewController::bind() {
  bindError();
  bindLoading();
  bindOutputs(
      *this, screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables),
      [](const std::shared_ptr<DeviceCheckViewController>& self, const DeviceCheckViewModel::Output&) {
        self->checkPassed();
      },
      whenGone_);
}

}  // namespace talvex
