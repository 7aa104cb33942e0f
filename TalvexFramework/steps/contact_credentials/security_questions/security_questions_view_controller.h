// The security-question step of onboarding: the applicant picks a question in the picker, types
// an answer and confirms, three times; the first two answered questions leave the picker and the
// third answer goes to the gateway with them; the onboarding step engine then moves on. The
// progress dots show how many answers were accepted.
// The scene "SecurityQuestionsViewController" of the storyboard "SecurityQuestionsStoryBoard"
// (registerSecurityQuestionsScene()); the registry gives "SubmitSecuirtyQuestionsUseCase" and
// "GetSecuirtyQuestionsUseCase".
//
// A confirmation without a selected question shows "required_question" under the question field;
// a question list that cannot be used (one that does not decode, or fewer than three questions
// with different ids) offers "retry" and "exit".
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_SECURITY_QUESTIONS_SECURITY_QUESTIONS_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_SECURITY_QUESTIONS_SECURITY_QUESTIONS_VIEW_CONTROLLER_H_

#include <memory>
#include <optional>
#include <vector>

#include "TalvexFramework/steps/contact_credentials/security_questions/security_questions_view_model.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "TalvexFramework/uikit/controls/custom_button.h"
#include "TalvexFramework/uikit/controls/text_field/custom_text_field.h"
#include "platform/ui/image_view.h"
#include "platform/ui/label.h"
#include "platform/ui/layout_constraint.h"
#include "platform/ui/notification_center.h"
#include "platform/ui/picker_view.h"
#include "platform/ui/scroll_view.h"

namespace talvex {

class SecurityQuestionsViewController : public BaseViewController,
                                        public platform::ui::UIPickerViewDataSource,
                                        public platform::ui::UIPickerViewDelegate {
 public:
  static constexpr double kPickerHeight = 200;

  SecurityQuestionsViewController();

  // Outlets, set when the scene's view loads.
  std::weak_ptr<CustomTextField> answerTF;
  std::weak_ptr<CustomTextField> questionsTF;
  std::weak_ptr<CustomButton> submitButton;
  std::weak_ptr<platform::ui::UILabel> securityQuestionsContentLbl;
  std::weak_ptr<platform::ui::UIScrollView> scrollView;
  std::weak_ptr<platform::ui::UIView> questionsPickerView;
  std::weak_ptr<platform::ui::UIPickerView> questionsPicker;
  std::weak_ptr<platform::ui::UIButton> pickerViewDoneButton;
  std::vector<std::weak_ptr<platform::ui::UIView>> dotsViews;
  std::weak_ptr<platform::ui::UIView> questionsTFContainerView;
  std::weak_ptr<platform::ui::UIImageView> dropdownArrowImage;
  std::shared_ptr<platform::ui::NSLayoutConstraint> pickerViewHeightConstraint;

  platform::reactive::PassthroughSubject<SecurityQuestionsViewModel::Input> input;
  const std::shared_ptr<SecurityQuestionsViewModel>& screenViewModel() const { return screenViewModel_; }
  const std::optional<SecurityQuestionModel>& selectedQuestion() const { return selectedQuestion_; }
  bool isPickerOpen() const { return pickerViewHeightConstraint->constant() > 0; }

  void loadView() override;
  void viewDidLoad() override;
  void bind() override;

  void submitButtonAction();
  // Opens the picker, or closes it when it is open.
  void openQuestionsPicker();
  void backButtonAction();
  void dismissKeyboard();
  // Selects row `row` in the picker and, when the row exists, its question.
  void selectRow(int row);

  int numberOfComponents(platform::ui::UIPickerView&) override { return 1; }
  int numberOfRowsInComponent(platform::ui::UIPickerView&, int component) override;
  std::optional<platform::ui::NSAttributedString> attributedTitleForRow(platform::ui::UIPickerView&, int row,
                                                                        int component) override;
  void didSelectRow(platform::ui::UIPickerView&, int row, int component) override { selectRow(row); }

 protected:
  // A screen over other calls for the questions (the update flow's).
  explicit SecurityQuestionsViewController(std::shared_ptr<SecurityQuestionsViewModel> screenViewModel);
  // The gateway took the answers: the onboarding engine moves on.
  virtual void questionsSubmitted();
  // "exit" on the unusable-list popup: the failure is reported and the framework closes.
  virtual void leaveWithoutQuestions();

 private:
  void handle(const SecurityQuestionsViewModel::Output& output);
  void setUpControls();
  void setAnswerField();
  void colourDots();
  void closePicker();
  void showQuestionsUnavailable();
  // The button waits while a call is on its way.
  void refreshSubmitButton();

  std::shared_ptr<SecurityQuestionsViewModel> screenViewModel_;
  std::optional<SecurityQuestionModel> selectedQuestion_;
  // The list could not be had: the submit button asks for it again.
  bool needsQuestions_ = false;
  std::shared_ptr<platform::ui::NotificationCenter::Token> keyboardShown_;
  std::shared_ptr<platform::ui::NotificationCenter::Token> keyboardHidden_;
};

// Registers the scene "SecurityQuestionsViewController" in the framework bundle's storyboard
// "SecurityQuestionsStoryBoard".
void registerSecurityQuestionsScene();

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_SECURITY_QUESTIONS_SECURITY_QUESTIONS_VIEW_CONTROLLER_H_
