#include "TalvexFramework/flows/authentication_forget/security_question_authentication_view_controller.h"

#include <iostream>

#include "TalvexFramework/core/appearance/theme_fonts.h"
#include "TalvexFramework/core/helpers/overloaded.h"
#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/flows/authentication_forget/authentication_credential_use_cases.h"
#include "TalvexFramework/flows/authentication_forget/internal/authentication_screen_kit.h"
#include "TalvexFramework/uikit/base/custom_popup_vc.h"
#include "TalvexFramework/uikit/base/finish_with_failure.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/navigation_controller.h"

namespace talvex {

namespace ui = platform::ui;
using platform::dispatch::DispatchQueue;

namespace {
constexpr const char* kScreen = "SecurityQuestionAuthenticationViewController";
}  // namespace

SecurityQuestionAuthenticationViewController::SecurityQuestionAuthenticationViewController(
    std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle)
    : BaseViewController(std::move(nibName), std::move(bundle)),
      screenViewModel_(std::make_shared<SecurityQuestionAuthenticationViewModel>(
          internal::resolved<AuthenticationConfigurationsViewModel>("AuthenticationConfigurationsViewModel"),
          internal::resolved<GetSecurityQuestionUseCase>("GetSecurityQuestionUseCase"),
          internal::resolved<ValidateSecurityQuestionAuthenticationUseCase>(
              "ValidateSecurityQuestionAuthenticationUseCase"))) {}

void SecurityQuestionAuthenticationViewController::viewDidLoad() {
  viewModel = screenViewModel_;
  BaseViewController::viewDidLoad();
  input_.send(SecurityQuestionAuthenticationInput::GetQuestion{});
  auto question = internal::requireOutlet(questionsTF, kScreen, "questionsTF");
  question->font = internal::fontNamed(regularFont(), 15);
  question->setEnabled(false);
  setUpAnswerField();
  auto submit = internal::requireOutlet(submitButton, kScreen, "submitButton");
  submit->setTitle(texts::confirmAndContinue(), ui::UIControlState::normal);
  submit->addTarget(sharedAs<SecurityQuestionAuthenticationViewController>(),
                    &SecurityQuestionAuthenticationViewController::submitButtonAction,
                    ui::UIControlEvents::touchUpInside);
  auto content = internal::requireOutlet(securityQuestionsContentLbl, kScreen, "securityQuestionsContentLbl");
  content->text = texts::securityQuestionAuthenticationContent();
  content->font = internal::fontNamed(regularFont(), 14);
  internal::addDismissKeyboardTap(*this);
}

void SecurityQuestionAuthenticationViewController::setUpAnswerField() {
  auto answer = internal::requireOutlet(answerTF, kScreen, "answerTF");
  answer->validator = screenViewModel_->answerFieldValidator();
  answer->placeholder = texts::enterYourAnswer();
  answer->font = internal::fontNamed(secondFont(), 15);
}

void SecurityQuestionAuthenticationViewController::bind() {
  bindError();
  bindLoading();
  std::weak_ptr<SecurityQuestionAuthenticationViewController> weak =
      sharedAs<SecurityQuestionAuthenticationViewController>();
  screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables)
      .receive(DispatchQueue::main())
      .sink([](const platform::reactive::Completion&) {},
            [weak](const SecurityQuestionAuthenticationViewModel::Output& output) {
              auto self = weak.lock();
              if (!self) {
                std::cout << "bind()" << std::endl;
                return;
              }
              self->handle(output);
            })
      .store(cancellables);
}

void SecurityQuestionAuthenticationViewController::handle(
    const SecurityQuestionAuthenticationViewModel::Output& output) {
  std::visit(Overloaded{
                 [this](const SecurityQuestionAuthenticationOutput::QuestionFetched& fetched) {
                   setUpAnswerField();
                   auto question = questionsTF.lock();
                   selectedQuestion_ = fetched.question;
                   if (!question) return;
                   question->text = fetched.question.question;
                   question->textFieldDidChange(*question);
                 },
                 [this](const SecurityQuestionAuthenticationOutput::SubmittedSuccessfully&) {
                   moveOnAfterCheck(*this, *screenViewModel_->authenticationConfigurationsViewModel());
                 },
                 [this](const SecurityQuestionAuthenticationOutput::QuestionNotFetched& failed) {
                   showQuestionNotFetched(failed.error);
                 },
             },
             output);
}

// Without its question the screen has nothing to ask: "retry" fetches it again, "exit" reports the
// failure to the host and closes.
void SecurityQuestionAuthenticationViewController::showQuestionNotFetched(
    const std::shared_ptr<const TalvexError>& error) {
  std::weak_ptr<SecurityQuestionAuthenticationViewController> weak =
      sharedAs<SecurityQuestionAuthenticationViewController>();
  auto popup = CustomPopupVC::make({.firstButtonAction =
                                        [weak](ui::UIViewController&) {
                                          if (auto self = weak.lock())
                                            self->input_.send(SecurityQuestionAuthenticationInput::GetQuestion{});
                                        },
                                    .secondButtonAction =
                                        [weak, error](ui::UIViewController&) {
                                          if (auto self = weak.lock()) finishWithFailure(*error, self);
                                        },
                                    .firstButtonTitle = texts::retry(),
                                    .secondButtonTitle = texts::exitText(),
                                    .bodyText = error->message(),
                                    .popupType = PopupType::error,
                                    .hasCloseButton = false});
  CustomPopupVC::presentOver(*this, popup);
}

void SecurityQuestionAuthenticationViewController::submitButtonAction() {
  platform::dispatch::assertOnMainQueue();
  auto answer = answerTF.lock();
  if (!answer) return;
  if (!screenViewModel_->answerFieldValidator()->isValid()) {
    answer->textFieldDidChange(*answer);
    return;
  }
  if (!selectedQuestion_) {
    // Without a question there is nothing to answer: say so under the question's field.
    if (auto question = questionsTF.lock()) question->errorLabel->text = localized("required_question");
    return;
  }
  input_.send(SecurityQuestionAuthenticationInput::SubmitAnswer{.id = selectedQuestion_->id, .answer = answer->text});
}

void SecurityQuestionAuthenticationViewController::backButtonAction() {
  if (auto navigation = navigationController()) navigation->popViewController(false);
}

}  // namespace talvex
