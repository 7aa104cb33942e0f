// The security-question form that the authentication flow and the update flow's security-question
// gate share: the question is asked for as the screen loads and shown read-only, and the typed
// answer (at most 150 characters) is sent with its id; without a question on screen nothing is
// sent. What follows a right answer, and a question that cannot be had, is the flow's own.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_FLOWS_CHECKS_SECURITY_QUESTION_CHECK_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_FLOWS_CHECKS_SECURITY_QUESTION_CHECK_VIEW_CONTROLLER_H_

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TalvexFramework/flows/checks/security_question_check_view_model.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "TalvexFramework/uikit/controls/text_field/custom_text_field.h"
#include "platform/reactive/passthrough_subject.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/notification_center.h"
#include "platform/ui/scroll_view.h"

namespace talvex {

class SecurityQuestionCheckViewController : public BaseViewController {
 public:
  // Outlets, set by the nib.
  std::weak_ptr<CustomTextField> answerTF;
  std::weak_ptr<CustomTextField> questionsTF;
  std::weak_ptr<platform::ui::UIButton> submitButton;
  std::weak_ptr<platform::ui::UILabel> securityQuestionsContentLbl;
  // Moved up while the keyboard shows.
  std::weak_ptr<platform::ui::UIScrollView> scrollView;

  // The question on screen.
  const std::optional<SecurityQuestionModel>& selectedQuestion() const { return selectedQuestion_; }

  void viewDidLoad() override;
  void bind() override;

  // Sends the answer with the question's id; an invalid answer or a missing question shows its
  // message under its field instead.
  void submitButtonAction();
  // Back to the previous screen, not animated.
  void backButtonAction();

 protected:
  // `content`: the instruction text above the question.
  SecurityQuestionCheckViewController(std::optional<std::string> nibName,
                                      std::shared_ptr<const platform::foundation::Bundle> bundle,
                                      std::shared_ptr<SecurityQuestionCheckViewModel> model, std::string content);

  // The answer was right: the flow moves on.
  virtual void checkPassed() = 0;
  // The question could not be had.
  virtual void questionNotFetched(const std::shared_ptr<const TalvexError>& error) = 0;
  // Asks for the question (again).
  void fetchQuestion() { input_.send(SecurityQuestionCheckInput::GetQuestion{}); }

  const std::shared_ptr<SecurityQuestionCheckViewModel>& questionViewModel() const { return screenViewModel_; }

 private:
  void setUpAnswerField();
  void handle(const SecurityQuestionCheckViewModel::Output& output);

  const platform::reactive::PassthroughSubject<SecurityQuestionCheckViewModel::Input> input_;
  const std::shared_ptr<SecurityQuestionCheckViewModel> screenViewModel_;
  const std::string content_;
  std::optional<SecurityQuestionModel> selectedQuestion_;
  std::vector<std::shared_ptr<platform::ui::NotificationCenter::Token>> keyboardTokens_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_CHECKS_SECURITY_QUESTION_CHECK_VIEW_CONTROLLER_H_
