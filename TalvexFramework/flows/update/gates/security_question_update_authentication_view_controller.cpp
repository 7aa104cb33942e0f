/*
 * Runs the update flow's security-question gate. The view model routes each input to one request,
 * either fetching the question or validating an answer, both with the picked update step. A failed
 * fetch goes out through shownFailure and a failed answer through updateVerificationFailure. The
 * controller resolves its three dependencies, requests the question as it loads, and handles
 * outputs on the main queue: a fetched question fills the read-only question field and is kept for
 * submission, and a validated answer opens the update step. Submitting needs a valid answer and a
 * fetched question; skip and back both pop the screen.
 */
#include "TalvexFramework/flows/update/gates/security_question_update_authentication_view_controller.h"

#include <iostream>

#include "TalvexFramework/core/appearance/theme_fonts.h"
#include "TalvexFramework/core/helpers/overloaded.h"
#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/flows/authentication_forget/authentication_configurations_view_model.h"
#include "TalvexFramework/flows/authentication_forget/internal/authentication_screen_kit.h"
#include "TalvexFramework/flows/update/hub/update_use_cases.h"
#include "TalvexFramework/flows/update/update_feature_steps_view_controller.h"
#include "TalvexFramework/uikit/base/request_hold.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/navigation_controller.h"

namespace talvex {

namespace ui = platform::ui;
using platform::dispatch::DispatchQueue;
using platform::reactive::Completion;
using Model = SecurityQuestionUpdateAuthenticationViewModel;

namespace {
// Screen name handed to requireOutlet with each outlet's name.
constexpr const char* kScreen = "SecurityQuestionUpdateAuthenticationViewController";
}  // namespace

// The engine is only stored; neither request below reads it.
Model::SecurityQuestionUpdateAuthenticationViewModel(
    std::shared_ptr<AuthenticationConfigurationsViewModel> authenticationConfigurationsViewModel,
    std::shared_ptr<GetUpdateAuthenticationSecurityQuestionUseCase> getSecurityQuestionUseCase,
    std::shared_ptr<ValidateUpdateAuthenticationSecurityQuestionUseCase> validateUseCase)
    : authenticationConfigurationsViewModel_(std::move(authenticationConfigurationsViewModel)),
      getSecurityQuestionUseCase_(std::move(getSecurityQuestionUseCase)),
      validateSecurityQuestionUseCase_(std::move(validateUseCase)) {}

void Model::handle(const Input& input) {
  // Each input kind runs exactly one request.
  std::visit(
      Overloaded{
          [this](const SecurityQuestionUpdateAuthenticationInput::GetQuestion&) { getQuestion(); },
          [this](const SecurityQuestionUpdateAuthenticationInput::SubmitAnswer& answer) { submitAnswer(answer); },
      },
      input);
}

void Model::getQuestion() {
  // Guards as in the answer path: a refused beginRequest or no update step means no request.
  if (!beginRequest()) return;
  const auto step = requireUpdateStep();
  if (!step) return;
  const RequestHold self(std::static_pointer_cast<Model>(shared_from_this()));
  getSecurityQuestionUseCase_->execute({.updateStep = *step})
      .sink(
          [self](const Completion& completion) {
            self->endRequest();
            // A failed fetch goes through shownFailure, unlike a failed answer, which is mapped by
            // updateVerificationFailure.
            if (completion.isFailure()) self->sendError(shownFailure(completion.error()));
          },
          [self](const SecurityQuestionModel& question) {
            self->publish(SecurityQuestionUpdateAuthenticationOutput::QuestionFetched{question});
          })
      .store(cancellables_);
}

void Model::submitAnswer(const SecurityQuestionUpdateAuthenticationInput::SubmitAnswer& answer) {
  if (!beginRequest()) return;
  const auto step = requireUpdateStep();
  if (!step) return;
  const RequestHold self(std::static_pointer_cast<Model>(shared_from_this()));
  // The id comes from the question fetched earlier, as the controller stores it.
  validateSecurityQuestionUseCase_->execute({.id = answer.id, .answer = answer.answer, .updateStep = *step})
      .sink(
          [self](const Completion& completion) {
            self->endRequest();
            if (completion.isFailure()) self->sendError(updateVerificationFailure(completion.error()));
          },
          [self](const EmptyResponseModel&) {
            // The controller answers this output by navigating to the update step.
            self->publish(SecurityQuestionUpdateAuthenticationOutput::SubmittedSuccessfully{});
          })
      .store(cancellables_);
}

SecurityQuestionUpdateAuthenticationViewController::SecurityQuestionUpdateAuthenticationViewController(
    std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle)
    : UpdateGateViewController(std::move(nibName), std::move(bundle)), screenViewModel_([] {
        // Resolved in the order validate, engine, get, then reordered to the model's engine, get,
        // validate parameters.
        auto validate = internal::resolved<ValidateUpdateAuthenticationSecurityQuestionUseCase>(
            "ValidateUpdateAuthenticationSecurityQuestionUseCase");
        auto engine =
            internal::resolved<AuthenticationConfigurationsViewModel>("AuthenticationConfigurationsViewModel");
        auto get = internal::resolved<GetUpdateAuthenticationSecurityQuestionUseCase>(
            "GetUpdateAuthenticationSecurityQuestionUseCase");
        return std::make_shared<Model>(std::move(engine), std::move(get), std::move(validate));
      }()) {}

void SecurityQuestionUpdateAuthenticationViewController::viewDidLoad() {
  // The model and step are set before the base viewDidLoad, and the question is requested only
  // after that.
  viewModel = screenViewModel_;
  screenViewModel_->setUpdateStep(updateStep);
  BaseViewController::viewDidLoad();
  input_.send(SecurityQuestionUpdateAuthenticationInput::GetQuestion{});
  auto question = internal::requireOutlet(questionsTF, kScreen, "questionsTF");
  question->font = internal::fontNamed(regularFont(), 15);
  // The question is shown, not typed, so its field is disabled.
  question->setEnabled(false);
  setUpAnswerField();
  const auto self = sharedAs<SecurityQuestionUpdateAuthenticationViewController>();
  auto submit = internal::requireOutlet(submitButton, kScreen, "submitButton");
  submit->setTitle(texts::confirmAndContinue(), ui::UIControlState::normal);
  submit->addTarget(self, &SecurityQuestionUpdateAuthenticationViewController::submitButtonAction,
                    ui::UIControlEvents::touchUpInside);
  auto content = internal::requireOutlet(securityQuestionsContentLbl, kScreen, "securityQuestionsContentLbl");
  content->text = texts::securityQuestionUpdateAuthenticationContent();
  content->font = internal::fontNamed(regularFont(), 14);
  auto skip = internal::requireOutlet(skipButton, kScreen, "skipButton");
  skip->setTitle(texts::skipAuthentication(), ui::UIControlState::normal);
  skip->addTarget(self, &SecurityQuestionUpdateAuthenticationViewController::skipButtonAction,
                  ui::UIControlEvents::touchUpInside);
  internal::addDismissKeyboardTap(*this);
}

void SecurityQuestionUpdateAuthenticationViewController::setUpAnswerField() {
  // Runs at load and again on each fetched question, reattaching the validator and styling.
  auto answer = internal::requireOutlet(answerTF, kScreen, "answerTF");
  answer->validator = screenViewModel_->answerFieldValidator();
  answer->placeholder = texts::enterYourAnswer();
  answer->font = internal::fontNamed(secondFont(), 15);
}

void SecurityQuestionUpdateAuthenticationViewController::bind() {
  bindError();
  bindLoading();
  // A weak pointer keeps the stored subscription from holding the screen alive.
  std::weak_ptr<SecurityQuestionUpdateAuthenticationViewController> weak =
      sharedAs<SecurityQuestionUpdateAuthenticationViewController>();
  screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables)
      .receive(DispatchQueue::main())
      .sink([](const Completion&) {},
            [weak](const Model::Output& output) {
              auto self = weak.lock();
              if (!self) {
                std::cout << "bind()" << std::endl;
                return;
              }
              // Unlike bindGate, outputs differ here, so each goes to handle; a gone screen always
              // prints.
              self->handle(output);
            })
      .store(cancellables);
}

void SecurityQuestionUpdateAuthenticationViewController::handle(const Model::Output& output) {
  std::visit(
      Overloaded{
          [this](const SecurityQuestionUpdateAuthenticationOutput::QuestionFetched& fetched) {
            setUpAnswerField();
            // The question is kept before the field lookup, so it is stored even when the field is
            // gone.
            selectedQuestion_ = fetched.question;
            auto question = questionsTF.lock();
            if (!question) return;
            question->text = fetched.question.question;
            // The change handler is run by hand after the text is set in code.
            question->textFieldDidChange(*question);
          },
          [this](const SecurityQuestionUpdateAuthenticationOutput::SubmittedSuccessfully&) { navigateToUpdateStep(); },
      },
      output);
}

void SecurityQuestionUpdateAuthenticationViewController::submitButtonAction() {
  platform::dispatch::assertOnMainQueue();
  auto answer = answerTF.lock();
  if (!answer) return;
  // An invalid answer sends nothing; the field's change handler runs instead.
  if (!screenViewModel_->answerFieldValidator()->isValid()) {
    answer->textFieldDidChange(*answer);
    return;
  }
  if (!selectedQuestion_) {
    // Without a question there is nothing to answer: say so under the question's field.
    if (auto question = questionsTF.lock()) question->errorLabel->text = localized("required_question");
    return;
  }
  // Sends the stored question's id with the field's current text.
  input_.send(
      SecurityQuestionUpdateAuthenticationInput::SubmitAnswer{.id = selectedQuestion_->id, .answer = answer->text});
}

void SecurityQuestionUpdateAuthenticationViewController::skipButtonAction() {
  platform::dispatch::assertOnMainQueue();
  // Animated pop with no request sent.
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

void SecurityQuestionUpdateAuthenticationViewController::backButtonAction() {
  // Unlike skip, this pop is not animated and has no main-queue assert.
  if (auto navigation = navigationController()) navigation->popViewController(false);
}

}  // namespace talvex
