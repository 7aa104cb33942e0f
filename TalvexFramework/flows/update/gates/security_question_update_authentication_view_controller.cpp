#include "TalvexFramework/flows/update/gates/security_question_update_authentication_view_controller.h"

#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/flows/checks/internal/check_screen_kit.h"
#include "TalvexFramework/flows/update/hub/update_use_cases.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/navigation_controller.h"

namespace talvex {

namespace ui = platform::ui;
using Model = SecurityQuestionUpdateAuthenticationViewModel;

Model::SecurityQuestionUpdateAuthenticationViewModel(
    std::shared_ptr<AuthenticationConfigurationsViewModel> authenticationConfigurationsViewModel,
    std::shared_ptr<GetUpdateAuthenticationSecurityQuestionUseCase> getSecurityQuestionUseCase,
    std::shared_ptr<ValidateUpdateAuthenticationSecurityQuestionUseCase> validateUseCase)
    : AuthenticationStepViewModel(std::move(authenticationConfigurationsViewModel)),
      getSecurityQuestionUseCase_(std::move(getSecurityQuestionUseCase)),
      validateSecurityQuestionUseCase_(std::move(validateUseCase)) {}

CheckCall<SecurityQuestionModel> Model::fetchQuestion() {
  return withUpdateStep(
      [&](TalvexUpdateTypes step) { return getSecurityQuestionUseCase_->execute({.updateStep = step}); });
}

CheckCall<EmptyResponseModel> Model::checkAnswer(const SecurityQuestionCheckInput::SubmitAnswer& answer) {
  return withUpdateStep([&](TalvexUpdateTypes step) {
    return validateSecurityQuestionUseCase_->execute({.id = answer.id, .answer = answer.answer, .updateStep = step});
  });
}

SecurityQuestionUpdateAuthenticationViewController::SecurityQuestionUpdateAuthenticationViewController(
    std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle)
    : SecurityQuestionCheckViewController(
          std::move(nibName), std::move(bundle),
          [] {
            auto validate = internal::resolved<ValidateUpdateAuthenticationSecurityQuestionUseCase>(
                "ValidateUpdateAuthenticationSecurityQuestionUseCase");
            auto engine = resolvedAuthenticationEngine();
            auto get = internal::resolved<GetUpdateAuthenticationSecurityQuestionUseCase>(
                "GetUpdateAuthenticationSecurityQuestionUseCase");
            return std::make_shared<Model>(std::move(engine), std::move(get), std::move(validate));
          }(),
          texts::securityQuestionUpdateAuthenticationContent()) {}

void SecurityQuestionUpdateAuthenticationViewController::viewDidLoad() {
  screenViewModel()->setUpdateStep(updateStep);
  SecurityQuestionCheckViewController::viewDidLoad();
  auto skip = internal::requireOutlet(skipButton, "SecurityQuestionUpdateAuthenticationViewController", "skipButton");
  skip->setTitle(texts::skipAuthentication(), ui::UIControlState::normal);
  skip->addTarget(sharedAs<SecurityQuestionUpdateAuthenticationViewController>(),
                  &SecurityQuestionUpdateAuthenticationViewController::skipButtonAction,
                  ui::UIControlEvents::touchUpInside);
}

void SecurityQuestionUpdateAuthenticationViewController::skipButtonAction() {
  platform::dispatch::assertOnMainQueue();
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

}  // namespace talvex
