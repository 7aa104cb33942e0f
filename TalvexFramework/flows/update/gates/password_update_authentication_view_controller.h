// The password gate and the same-device gate of the update flow. The password gate sends the
// password as typed once its field holds one ("requiredField" under an empty field); the
// same-device gate sends the device's identifier for vendor as soon as it loads. Any failure of
// the check ends the session (an AuthError popup with "exit").
// Nibs "PasswordUpdateAuthenticationViewController" and "SameUDIDUpdateAuthenticationViewController";
// they resolve "PasswordUpdateAuthenticationUseCase" and "UpdateAuthenticateUsingSameUDIDUseCase".
// Thread contract: screens on the main queue; replies on the URL session's queue, where the view
// models send isLoading, error and their outputs.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_GATES_PASSWORD_UPDATE_AUTHENTICATION_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_GATES_PASSWORD_UPDATE_AUTHENTICATION_VIEW_CONTROLLER_H_

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "TalvexFramework/core/validators/required_field_validator.h"
#include "TalvexFramework/flows/update/gates/update_gate.h"
#include "TalvexFramework/uikit/base/input_output_view_model.h"
#include "TalvexFramework/uikit/controls/text_field/custom_text_field.h"
#include "platform/reactive/passthrough_subject.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_view.h"

namespace talvex {

class PasswordUpdateAuthenticationUseCase;
class UpdateAuthenticateUsingSameUDIDUseCase;

struct PasswordUpdateAuthenticationInput {
  struct SubmitPassword {
    bool operator==(const SubmitPassword&) const = default;
  };
  using Case = std::variant<SubmitPassword>;
};
struct PasswordUpdateAuthenticationOutput {
  struct PasswordSubmitted {
    bool operator==(const PasswordSubmitted&) const = default;
  };
  using Case = std::variant<PasswordSubmitted>;
};

class PasswordUpdateAuthenticationViewModel final
    : public UpdateGateViewModelBase,
      public InputOutputViewModel<PasswordUpdateAuthenticationViewModel, PasswordUpdateAuthenticationInput::Case,
                                  PasswordUpdateAuthenticationOutput::Case> {
 public:
  using Input = PasswordUpdateAuthenticationInput::Case;
  using Output = PasswordUpdateAuthenticationOutput::Case;

  explicit PasswordUpdateAuthenticationViewModel(std::shared_ptr<PasswordUpdateAuthenticationUseCase> useCase)
      : passwordUpdateAuthenticationUseCase_(std::move(useCase)) {}

  // Shared with the screen's password field, which validates (and so stores) every edit.
  const std::shared_ptr<RequiredFieldValidator>& passwordValidator() const { return passwordValidator_; }

 protected:
  void handle(const Input& input) override;

 private:
  const std::shared_ptr<PasswordUpdateAuthenticationUseCase> passwordUpdateAuthenticationUseCase_;
  const std::shared_ptr<RequiredFieldValidator> passwordValidator_ = std::make_shared<RequiredFieldValidator>();
};

class PasswordUpdateAuthenticationViewController : public UpdateGateViewController {
 public:
  PasswordUpdateAuthenticationViewController(std::optional<std::string> nibName,
                                             std::shared_ptr<const platform::foundation::Bundle> bundle);

  // Outlets, set by the nib.
  std::weak_ptr<platform::ui::UILabel> createPasswordLbl;
  std::weak_ptr<CustomTextField> passwordTF;
  std::weak_ptr<platform::ui::UIButton> submitButton;
  std::weak_ptr<platform::ui::UIScrollView> scrollView;
  std::weak_ptr<platform::ui::UIImageView> passowrdEyeImage;

  const std::shared_ptr<PasswordUpdateAuthenticationViewModel>& screenViewModel() const { return screenViewModel_; }

  void viewDidLoad() override;
  void bind() override;

  void submitButtonAction();
  void showHidePasswordField();

 private:
  const platform::reactive::PassthroughSubject<PasswordUpdateAuthenticationViewModel::Input> input_;
  const std::shared_ptr<PasswordUpdateAuthenticationViewModel> screenViewModel_;
};

struct SameUDIDUpdateAuthenticationInput {
  struct SubmitDeviceUDID {
    std::string udid;
    bool operator==(const SubmitDeviceUDID&) const = default;
  };
  using Case = std::variant<SubmitDeviceUDID>;
};
struct SameUDIDUpdateAuthenticationOutput {
  struct UdidSentSuccessfully {
    bool operator==(const UdidSentSuccessfully&) const = default;
  };
  using Case = std::variant<UdidSentSuccessfully>;
};

class SameUDIUpdateAuthenticationViewModel final
    : public UpdateGateViewModelBase,
      public InputOutputViewModel<SameUDIUpdateAuthenticationViewModel, SameUDIDUpdateAuthenticationInput::Case,
                                  SameUDIDUpdateAuthenticationOutput::Case> {
 public:
  using Input = SameUDIDUpdateAuthenticationInput::Case;
  using Output = SameUDIDUpdateAuthenticationOutput::Case;

  explicit SameUDIUpdateAuthenticationViewModel(std::shared_ptr<UpdateAuthenticateUsingSameUDIDUseCase> useCase)
      : updateAuthenticateUsingSameUDIDUseCase_(std::move(useCase)) {}

 protected:
  void handle(const Input& input) override;

 private:
  const std::shared_ptr<UpdateAuthenticateUsingSameUDIDUseCase> updateAuthenticateUsingSameUDIDUseCase_;
};

class SameUDIDUpdateAuthenticationViewController : public UpdateGateViewController {
 public:
  SameUDIDUpdateAuthenticationViewController(std::optional<std::string> nibName,
                                             std::shared_ptr<const platform::foundation::Bundle> bundle);

  const std::shared_ptr<SameUDIUpdateAuthenticationViewModel>& screenViewModel() const { return screenViewModel_; }

  // Sends the check at once, the first time only.
  void viewDidLoad() override;
  void bind() override;

 private:
  const platform::reactive::PassthroughSubject<SameUDIUpdateAuthenticationViewModel::Input> input_;
  const std::shared_ptr<SameUDIUpdateAuthenticationViewModel> screenViewModel_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_GATES_PASSWORD_UPDATE_AUTHENTICATION_VIEW_CONTROLLER_H_
