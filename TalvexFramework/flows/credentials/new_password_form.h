// The screens that replace the account password, the forget flow's and the update flow's: the
// password form (NewPasswordViewController) in a scroll view that moves up while the keyboard
// shows, over a view model whose one input sends the new password and whose one output says it
// was accepted. What an accepted password leads to is each screen's own. Their nib is
// registerNewPasswordNib()'s (credential_nibs.h), under the screen's class name.
//
//   class ForgetPasswordViewController final
//       : public NewPasswordScreen<ForgetPasswordViewModel, ForgetPasswordInput> {
//     void passwordAccepted() override;   // the flow's success popup
//   };
//
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_FLOWS_CREDENTIALS_NEW_PASSWORD_FORM_H_
#define TALVEXFRAMEWORK_FLOWS_CREDENTIALS_NEW_PASSWORD_FORM_H_

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TalvexFramework/steps/contact_credentials/password/new_password_view_controller.h"
#include "TalvexFramework/uikit/base/bind_outputs.h"
#include "platform/reactive/passthrough_subject.h"
#include "platform/ui/notification_center.h"
#include "platform/ui/scroll_view.h"

namespace talvex {

class NewPasswordForm : public NewPasswordViewController {
 public:
  // Moved up while the keyboard shows.
  std::weak_ptr<platform::ui::UIScrollView> scrollView;

  // The form's texts, rules and taps, and the keyboard's moves; the view model is set before.
  void viewDidLoad() override;

 protected:
  using NewPasswordViewController::NewPasswordViewController;

  // The server took the new password.
  virtual void passwordAccepted() = 0;

 private:
  std::vector<std::shared_ptr<platform::ui::NotificationCenter::Token>> keyboardTokens_;
};

// Model: passwordValidator, retypePasswordValidator, inputs Input::Type (Input::SubmitPassword
// sends the password) and one output, the acceptance.
template <class Model, class Input>
class NewPasswordScreen : public NewPasswordForm {
 public:
  const std::shared_ptr<Model>& screenViewModel() const { return screenViewModel_; }

  void viewDidLoad() override {
    viewModel = screenViewModel_;
    NewPasswordForm::viewDidLoad();
  }

  void bind() override {
    bindLoading();
    bindError();
    bindOutputs(*this, screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables),
                [](const std::shared_ptr<NewPasswordScreen>& self, const typename Model::OutputType&) {
                  self->passwordAccepted();
                });
    bindPasswordEdits();
  }

 protected:
  NewPasswordScreen(std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle,
                    std::shared_ptr<Model> model)
      : NewPasswordForm(std::move(nibName), std::move(bundle)), screenViewModel_(std::move(model)) {}

  Rules rules() override { return {screenViewModel_->passwordValidator, screenViewModel_->retypePasswordValidator}; }
  void sendNewPassword() override { input_.send(typename Input::SubmitPassword{}); }

 private:
  platform::reactive::PassthroughSubject<typename Input::Type> input_;
  const std::shared_ptr<Model> screenViewModel_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_CREDENTIALS_NEW_PASSWORD_FORM_H_
