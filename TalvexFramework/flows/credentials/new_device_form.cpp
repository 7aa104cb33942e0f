/*
 * Sends the device in hand as soon as the screen loads, and turns each error from the view model
 * into a blocking popup. viewDidLoad runs the base setup and then submit. submit passes the vendor
 * identifier text, the model name and the fixed manufacturer "iOS" to the subclass's sendDevice.
 * bindError listens to the view model's error stream on the main queue. For each non-null error it
 * builds a popup with no close button, whose "retry" calls submit again and whose "cancel" calls
 * returnToSteps.
 */
#include "TalvexFramework/flows/credentials/new_device_form.h"

#include <iostream>

#include "TalvexFramework/core/device/device_model_name.h"
#include "TalvexFramework/core/device/vendor_identifier.h"
#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/uikit/base/custom_popup_vc.h"
#include "platform/dispatch/dispatch_queue.h"

namespace talvex {

namespace ui = platform::ui;

void NewDeviceForm::viewDidLoad() {
  BaseViewController::viewDidLoad();
  submit();
}

void NewDeviceForm::submit() { sendDevice(vendorIdentifierText(), UIDeviceModel::modelName(), "iOS"); }

void NewDeviceForm::bindError() {
  auto errors = viewModel ? viewModel->error() : std::nullopt;
  if (!errors) return;
  // Held weakly so the subscription stored in cancellables does not keep the screen alive; an
  // error that arrives after the screen is gone is only logged.
  std::weak_ptr<NewDeviceForm> weak = sharedAs<NewDeviceForm>();
  errors->receive(platform::dispatch::DispatchQueue::main())
      .sink([](const platform::reactive::Completion&) {},
            [weak](const std::shared_ptr<const TalvexError>& error) {
              auto self = weak.lock();
              if (!self) {
                std::cout << "bindError()" << std::endl;
                return;
              }
              self->showFailure(error);
            })
      .store(cancellables);
}

void NewDeviceForm::showFailure(const std::shared_ptr<const TalvexError>& error) {
  if (!error) return;
  // Both button actions hold this strong pointer, so the screen outlives its own dismissal while
  // the popup is up.
  auto self = sharedAs<NewDeviceForm>();
  CustomPopupVC::presentOver(
      *this, CustomPopupVC::make({.firstButtonAction = [self](ui::UIViewController&) { self->submit(); },
                                  .secondButtonAction = [self](ui::UIViewController&) { self->returnToSteps(); },
                                  .firstButtonTitle = localized("retry"),
                                  .secondButtonTitle = localized("cancel"),
                                  .bodyText = error->message(),
                                  .popupType = PopupType::error,
                                  .hasCloseButton = false}));
}

}  // namespace talvex
