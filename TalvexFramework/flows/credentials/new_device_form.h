// The screens that register the device in hand as the account's, the forget flow's and the update
// flow's: the device (vendor identifier, model name, "iOS") goes as soon as the screen loads, and
// the loader stays up under what follows. Every failure, an AuthError included, shows this form's
// popup: "retry" sends the same values again, "cancel" returns to the flow's steps list, and the
// host hears nothing. What success leads to is each screen's own. Their nib is
// registerNewDeviceNib()'s (credential_nibs.h), under the screen's class name.
//
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_FLOWS_CREDENTIALS_NEW_DEVICE_FORM_H_
#define TALVEXFRAMEWORK_FLOWS_CREDENTIALS_NEW_DEVICE_FORM_H_

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "TalvexFramework/uikit/base/bind_outputs.h"
#include "platform/reactive/passthrough_subject.h"

namespace talvex {

class NewDeviceForm : public BaseViewController {
 public:
  // Sends the device; the view model is set before.
  void viewDidLoad() override;
  // Every failure: "retry" sends again, "cancel" returns to the steps list.
  void bindError() override;

 protected:
  using BaseViewController::BaseViewController;

  // Sends the device in hand.
  void submit();
  virtual void sendDevice(std::string udid, std::string deviceModel, std::string manufacturer) = 0;
  // The server took the device.
  virtual void deviceAccepted() = 0;
  // "cancel" on a failure.
  virtual void returnToSteps() = 0;

 private:
  void showFailure(const std::shared_ptr<const TalvexError>& error);
};

// Model: inputs Input::Type (Input::SubmitDeviceUDID{udid, deviceModel, manufacturer}); outputs
// Output::Type, where Output::OnRetry sends the device again and any other case is the acceptance.
template <class Model, class Input, class Output>
class NewDeviceScreen : public NewDeviceForm {
 public:
  const std::shared_ptr<Model>& screenViewModel() const { return screenViewModel_; }

  void viewDidLoad() override {
    viewModel = screenViewModel_;
    NewDeviceForm::viewDidLoad();
  }

  void bind() override {
    bindError();
    bindLoading();
    bindOutputs(
        *this, screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables),
        [](const std::shared_ptr<NewDeviceScreen>& self, const typename Output::Type& output) {
          if (std::holds_alternative<typename Output::OnRetry>(output)) return self->submit();
          self->deviceAccepted();
        },
        whenGone_);
  }

 protected:
  NewDeviceScreen(std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle,
                  std::shared_ptr<Model> model, WhenScreenGone whenGone)
      : NewDeviceForm(std::move(nibName), std::move(bundle)), screenViewModel_(std::move(model)), whenGone_(whenGone) {}

  void sendDevice(std::string udid, std::string deviceModel, std::string manufacturer) override {
    input_.send(typename Input::SubmitDeviceUDID{
        .udid = std::move(udid), .deviceModel = std::move(deviceModel), .manufacturer = std::move(manufacturer)});
  }

 private:
  platform::reactive::PassthroughSubject<typename Input::Type> input_;
  const std::shared_ptr<Model> screenViewModel_;
  const WhenScreenGone whenGone_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_CREDENTIALS_NEW_DEVICE_FORM_H_
