// The security-question check of authentication (step kind 5): the question the server chose is
// shown read-only, and the typed answer (at most 150 characters) is sent with its id. A refused
// answer ends the session ("exit"); without a question on screen nothing is sent. A question that
// cannot be fetched offers "retry" (fetch it again) and "exit" (report, then close); an AuthError
// "exit" alone.
// Built with the nib "SecurityQuestionAuthenticationViewController" of the framework bundle; it
// resolves "ValidateSecurityQuestionAuthenticationUseCase", "AuthenticationConfigurationsViewModel"
// and "GetSecurityQuestionUseCase" when it is built.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_SECURITY_QUESTION_AUTHENTICATION_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_SECURITY_QUESTION_AUTHENTICATION_VIEW_CONTROLLER_H_

#include <memory>
#include <optional>
#include <string>

#include "TalvexFramework/flows/authentication_forget/security_question_authentication_view_model.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "TalvexFramework/uikit/controls/text_field/custom_text_field.h"
#include "platform/reactive/passthrough_subject.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

namespace talvex {

class SecurityQuestionAuthenticationViewController : public BaseViewController {
 public:
  // SecurityQuestionAuthenticationViewController("SecurityQuestionAuthenticationViewController", frameworkBundle())
  SecurityQuestionAuthenticationViewController(std::optional<std::string> nibName,
                                               std::shared_ptr<const platform::foundation::Bundle> bundle);

  // Outlets, set by the nib.
  std::weak_ptr<CustomTextField> answerTF;
  std::weak_ptr<CustomTextField> questionsTF;
  std::weak_ptr<platform::ui::UIButton> submitButton;
  std::weak_ptr<platform::ui::UILabel> securityQuestionsContentLbl;

  // The question on screen.
  const std::optional<SecurityQuestionModel>& selectedQuestion() const { return selectedQuestion_; }
  const std::shared_ptr<SecurityQuestionAuthenticationViewModel>& screenViewModel() const { return screenViewModel_; }

  void viewDidLoad() override;
  void bind() override;

  // Sends the answer with the question's id; an invalid answer or a missing question shows its
  // message under its field instead.
  void submitButtonAction();
  // Back to the previous screen, not animated.
  void backButtonAction();

 private:
  void setUpAnswerField();
  void handle(const SecurityQuestionAuthenticationViewModel::Output& output);
  void showQuestionNotFetched(const std::shared_ptr<const TalvexError>& error);

  const platform::reactive::PassthroughSubject<SecurityQuestionAuthenticationViewModel::Input> input_;
  const std::shared_ptr<SecurityQuestionAuthenticationViewModel> screenViewModel_;
  std::optional<SecurityQuestionModel> selectedQuestion_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_SECURITY_QUESTION_AUTHENTICATION_VIEW_CONTROLLER_H_
