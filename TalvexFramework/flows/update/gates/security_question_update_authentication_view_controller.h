// The security-question gate of the update flow: asks the server for one of the applicant's
// questions as soon as it opens, shows it read-only and sends the typed answer; a right answer
// opens the item's update screen, a wrong one ends the session. Skip goes back to the hub.
// Nib "SecurityQuestionUpdateAuthenticationViewController"; it resolves
// "ValidateUpdateAuthenticationSecurityQuestionUseCase", "AuthenticationConfigurationsViewModel" and
// "GetUpdateAuthenticationSecurityQuestionUseCase", in this order.
// Thread contract: the screen on the main queue; replies on the URL session's queue.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_GATES_SECURITY_QUESTION_UPDATE_AUTHENTICATION_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_GATES_SECURITY_QUESTION_UPDATE_AUTHENTICATION_VIEW_CONTROLLER_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "TalvexFramework/core/validators/answer_field_validator.h"
#include "TalvexFramework/flows/update/gates/update_gate.h"
#include "TalvexFramework/steps/contact_credentials/security_question_model.h"
#include "TalvexFramework/uikit/base/input_output_view_model.h"
#include "TalvexFramework/uikit/controls/text_field/custom_text_field.h"
#include "platform/reactive/passthrough_subject.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_view.h"

namespace talvex {

class AuthenticationConfigurationsViewModel;
class GetUpdateAuthenticationSecurityQuestionUseCase;
class ValidateUpdateAuthenticationSecurityQuestionUseCase;

struct SecurityQuestionUpdateAuthenticationInput {
  struct SubmitAnswer {
    std::int64_t id = 0;
    std::string answer;
    bool operator==(const SubmitAnswer&) const = default;
  };
  struct GetQuestion {
    bool operator==(const GetQuestion&) const = default;
  };
  using Case = std::variant<SubmitAnswer, GetQuestion>;
};
struct SecurityQuestionUpdateAuthenticationOutput {
  struct QuestionFetched {
    SecurityQuestionModel question;
    bool operator==(const QuestionFetched&) const = default;
  };
  struct SubmittedSuccessfully {
    bool operator==(const SubmittedSuccessfully&) const = default;
  };
  using Case = std::variant<QuestionFetched, SubmittedSuccessfully>;
};

class SecurityQuestionUpdateAuthenticationViewModel final
    : public UpdateGateViewModelBase,
      public InputOutputViewModel<SecurityQuestionUpdateAuthenticationViewModel,
                                  SecurityQuestionUpdateAuthenticationInput::Case,
                                  SecurityQuestionUpdateAuthenticationOutput::Case> {
 public:
  using Input = SecurityQuestionUpdateAuthenticationInput::Case;
  using Output = SecurityQuestionUpdateAuthenticationOutput::Case;

  SecurityQuestionUpdateAuthenticationViewModel(
      std::shared_ptr<AuthenticationConfigurationsViewModel> authenticationConfigurationsViewModel,
      std::shared_ptr<GetUpdateAuthenticationSecurityQuestionUseCase> getSecurityQuestionUseCase,
      std::shared_ptr<ValidateUpdateAuthenticationSecurityQuestionUseCase> validateUseCase);

  // Shared with the screen's answer field.
  const std::shared_ptr<AnswerFieldValidator>& answerFieldValidator() const { return answerFieldValidator_; }
  // Held for the authentication flow's protocol; the gate never consults it.
  const std::shared_ptr<AuthenticationConfigurationsViewModel>& authenticationConfigurationsViewModel() const {
    return authenticationConfigurationsViewModel_;
  }

 protected:
  void handle(const Input& input) override;

 private:
  void getQuestion();
  void submitAnswer(const SecurityQuestionUpdateAuthenticationInput::SubmitAnswer& answer);

  const std::shared_ptr<AuthenticationConfigurationsViewModel> authenticationConfigurationsViewModel_;
  const std::shared_ptr<GetUpdateAuthenticationSecurityQuestionUseCase> getSecurityQuestionUseCase_;
  const std::shared_ptr<ValidateUpdateAuthenticationSecurityQuestionUseCase> validateSecurityQuestionUseCase_;
  const std::shared_ptr<AnswerFieldValidator> answerFieldValidator_ = std::make_shared<AnswerFieldValidator>();
};

class SecurityQuestionUpdateAuthenticationViewController : public UpdateGateViewController {
 public:
  SecurityQuestionUpdateAuthenticationViewController(std::optional<std::string> nibName,
                                                     std::shared_ptr<const platform::foundation::Bundle> bundle);

  // Outlets, set by the nib.
  std::weak_ptr<CustomTextField> answerTF;
  std::weak_ptr<CustomTextField> questionsTF;
  std::weak_ptr<platform::ui::UIButton> submitButton;
  std::weak_ptr<platform::ui::UILabel> securityQuestionsContentLbl;
  std::weak_ptr<platform::ui::UIScrollView> scrollView;
  std::weak_ptr<platform::ui::UIButton> skipButton;

  const std::shared_ptr<SecurityQuestionUpdateAuthenticationViewModel>& screenViewModel() const {
    return screenViewModel_;
  }
  const std::optional<SecurityQuestionModel>& selectedQuestion() const { return selectedQuestion_; }

  void viewDidLoad() override;
  void bind() override;

  void submitButtonAction();
  // Back to the hub, animated; nothing is sent.
  void skipButtonAction();
  // Pops the gate without animation.
  void backButtonAction();

 private:
  void setUpAnswerField();
  void handle(const SecurityQuestionUpdateAuthenticationViewModel::Output& output);

  const platform::reactive::PassthroughSubject<SecurityQuestionUpdateAuthenticationViewModel::Input> input_;
  const std::shared_ptr<SecurityQuestionUpdateAuthenticationViewModel> screenViewModel_;
  std::optional<SecurityQuestionModel> selectedQuestion_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_GATES_SECURITY_QUESTION_UPDATE_AUTHENTICATION_VIEW_CONTROLLER_H_
