/*
 * Drives the shared security-question form. viewDidLoad asks for a question, then wires the
 * outlets, and handle routes each output to the answer field, to the flow's checkPassed or to its
 * questionNotFetched. The fetched question is kept in selectedQuestion_, and only its id and the
 * typed answer are sent. Until a question arrives, submitting puts an error under the question
 * field instead. The answer field shares the view model's AnswerFieldValidator.
 */
#include "TalvexFramework/flows/checks/security_question_check_view_controller.h"

#include "TalvexFramework/core/appearance/theme_fonts.h"
#include "TalvexFramework/core/helpers/overloaded.h"
#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/flows/checks/internal/check_screen_kit.h"
#include "TalvexFramework/steps/contact_credentials/contact_steps/scene_views.h"
#include "TalvexFramework/uikit/base/bind_outputs.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/navigation_controller.h"

namespace talvex {

namespace ui = platform::ui;
using Out = SecurityQuestionCheckOutput;

namespace {
constexpr const char* kScreen = "SecurityQuestionCheckViewController";
}  // namespace

SecurityQuestionCheckViewController::SecurityQuestionCheckViewController(
    std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle,
    std::shared_ptr<SecurityQuestionCheckViewModel> model, std::string content)
    : BaseViewController(std::move(nibName), std::move(bundle)),
      screenViewModel_(std::move(model)),
      content_(std::move(content)) {}

void SecurityQuestionCheckViewController::viewDidLoad() {
  viewModel = screenViewModel_;
  BaseViewController::viewDidLoad();
  // Asked for first, so the request is under way while the rest of the screen is set up.
  fetchQuestion();
  auto question = internal::requireOutlet(questionsTF, kScreen, "questionsTF");
  question->font = internal::fontNamed(regularFont(), 15);
  // The question field only displays the question; the user cannot edit it.
  question->setEnabled(false);
  // Also run again for each fetched question, so it must stay safe to repeat: it only assigns the
  // validator, placeholder and font.
  setUpAnswerField();
  auto submit = internal::requireOutlet(submitButton, kScreen, "submitButton");
  submit->setTitle(texts::confirmAndContinue(), ui::UIControlState::normal);
  submit->addTarget(sharedAs<SecurityQuestionCheckViewController>(),
                    &SecurityQuestionCheckViewController::submitButtonAction, ui::UIControlEvents::touchUpInside);
  auto content = internal::requireOutlet(securityQuestionsContentLbl, kScreen, "securityQuestionsContentLbl");
  content->text = content_;
  content->font = internal::fontNamed(regularFont(), 14);
  internal::addDismissKeyboardTap(*this);
  // The tokens are held for the controller's life. With no scroll view connected, the form does
  // not follow the keyboard.
  if (auto scroll = scrollView.lock()) keyboardTokens_ = contact_steps::observeKeyboard(scroll, 90);
}

void SecurityQuestionCheckViewController::setUpAnswerField() {
  auto answer = internal::requireOutlet(answerTF, kScreen, "answerTF");
  answer->validator = screenViewModel_->answerFieldValidator();
  answer->placeholder = texts::enterYourAnswer();
  answer->font = internal::fontNamed(secondFont(), 15);
}

void SecurityQuestionCheckViewController::bind() {
  bindError();
  bindLoading();
  bindOutputs(*this, screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables),
              [](const std::shared_ptr<SecurityQuestionCheckViewController>& self,
                 const SecurityQuestionCheckViewModel::Output& output) { self->handle(output); });
}

void SecurityQuestionCheckViewController::handle(const SecurityQuestionCheckViewModel::Output& output) {
  std::visit(Overloaded{
                 [this](const Out::QuestionFetched& fetched) {
                   setUpAnswerField();
                   // Stored before the view is touched, so submitting still works with this
                   // question even when questionsTF is gone.
                   selectedQuestion_ = fetched.question;
                   auto question = questionsTF.lock();
                   if (!question) return;
                   question->text = fetched.question.question;
                   // Replaying a change lets the field react to the new text as if it had been
                   // typed.
                   question->textFieldDidChange(*question);
                 },
                 [this](const Out::SubmittedSuccessfully&) { checkPassed(); },
                 [this](const Out::QuestionNotFetched& failed) { questionNotFetched(failed.error); },
             },
             output);
}

void SecurityQuestionCheckViewController::submitButtonAction() {
  platform::dispatch::assertOnMainQueue();
  auto answer = answerTF.lock();
  if (!answer) return;
  // An invalid answer makes the field re-run its validator and show its message, and nothing is
  // sent.
  if (!screenViewModel_->answerFieldValidator()->isValid()) {
    answer->textFieldDidChange(*answer);
    return;
  }
  if (!selectedQuestion_) {
    // Without a question there is nothing to answer: say so under the question's field.
    if (auto question = questionsTF.lock()) question->errorLabel->text = localized("required_question");
    return;
  }
  // Sends the stored question's id, not whatever questionsTF displays, together with the answer
  // text as typed.
  input_.send(SecurityQuestionCheckInput::SubmitAnswer{.id = selectedQuestion_->id, .answer = answer->text});
}

void SecurityQuestionCheckViewController::backButtonAction() {
  // Does nothing when the screen is not inside a navigation controller.
  if (auto navigation = navigationController()) navigation->popViewController(false);
}

}  // namespace talvex
