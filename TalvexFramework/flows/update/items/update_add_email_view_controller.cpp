/*
 * Builds and runs the update flow's add screen for an e-mail address. The nib builder lays out the
 * shared add-contact form, hands its views to the controller and wires submit. viewDidLoad styles
 * the views and shares the view model's validator with the field. A confirmed submit sends
 * EmailSubmitted to the view model, and its output pushes the code screen with the typed address
 * and the new entry's id. Registration puts both the nib and the storyboard scene under the same
 * scene name.
 */
#include "TalvexFramework/flows/update/items/update_add_email_view_controller.h"

#include "TalvexFramework/core/appearance/theme_fonts.h"
#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/bundle/storyboards.h"
#include "TalvexFramework/core/fatal_error.h"
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/flows/update/items/internal/update_add_contact_form.h"
#include "TalvexFramework/flows/update/items/update_contact_otp_view_controllers.h"
#include "TalvexFramework/flows/update/items/update_email_use_cases.h"
#include "TalvexFramework/flows/update/update_feature_steps_view_controller.h"
#include "TalvexFramework/steps/contact_credentials/contact_steps/confirm_entry.h"
#include "TalvexFramework/steps/contact_credentials/contact_steps/scene_views.h"
#include "TalvexFramework/steps/contact_credentials/step_theme.h"
#include "TalvexFramework/uikit/base/bind_outputs.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/nib.h"
#include "platform/ui/storyboard.h"

namespace talvex {

namespace ui = platform::ui;

namespace {

// The scene name is used twice: as the storyboard scene and as the second half of the nib key.
constexpr const char* kAddEmailScene = "UpdateAddEmailViewController";
// The nib that holds the storyboard scene's views.
const std::string kAddEmailNib = std::string(kUpdateEmailVerificationStoryboardName) + "." + kAddEmailScene;

// Builds the scene's views from the coder. The outlets and the submit target are filled only when
// the owner is this controller class; any other owner gets the same single root view, unwired.
std::vector<std::shared_ptr<ui::UIView>> addEmailNib(ui::UIResponder* owner, const ui::NSCoder& coder) {
  // No views sit above the field here, so it starts at 200; the phone screen puts its country box
  // above the field and starts it at 230.
  const auto form = update_add_contact::makeForm(coder, {.fieldName = "emailTF",
                                                         .contentName = "sendEmailOtpContentLbl",
                                                         .skipName = "skipButton",
                                                         .fieldTop = 200,
                                                         .aboveField = {}});
  if (auto* shown = dynamic_cast<UpdateAddEmailViewController*>(owner)) {
    shown->scrollView = form.scroll;
    shown->backImageButton = form.back;
    shown->emailTF = form.field;
    shown->sendEmailOtpContentLbl = form.content;
    shown->submitButton = form.submit;
    shown->skipButton = form.skip;
    // Submit is wired here, where the button is made; the back and skip targets are added later in
    // viewDidLoad.
    form.submit->addTarget(shown->sharedAs<UpdateAddEmailViewController>(),
                           &UpdateAddEmailViewController::submitButtonAction, ui::touchUpInside);
  }
  return {form.root};
}

}  // namespace

// The view model creates its own e-mail validator; only the two use cases come from the registry.
UpdateAddEmailViewController::UpdateAddEmailViewController()
    : screenViewModel_(std::make_shared<UpdateAddEmailViewModel>(
          DIContainer::shared().resolve<UpdateAddEmailUseCase>("UpdateAddEmailUseCase"),
          DIContainer::shared().resolve<UpdateSendEmailOtpUseCase>("UpdateSendEmailOtpUseCase"))) {}

void UpdateAddEmailViewController::loadView() { update_add_contact::loadSceneView(*this, kAddEmailNib); }

void UpdateAddEmailViewController::viewDidLoad() {
  // Set before the base's viewDidLoad runs, so the base works with this screen's view model.
  viewModel = screenViewModel_;
  BaseViewController::viewDidLoad();
  const auto self = sharedAs<UpdateAddEmailViewController>();
  // The outlets are weak and were filled by addEmailNib; these locks expect the nib to have been
  // loaded with this controller as owner.
  auto field = emailTF.lock();
  // The field and the view model share one validator, so pushCodeScreen later reads the typed
  // address from it.
  field->validator = screenViewModel_->emailValidator();
  field->placeholder = texts::typeYourEmail();
  field->font = contact_steps::fontOrSystem(secondFont(), 15);
  auto back = backImageButton.lock();
  update_add_contact::setUpHiddenBackButton(*back);
  back->addTarget(self, &UpdateAddEmailViewController::backButtonAction, ui::touchUpInside);
  auto skip = skipButton.lock();
  skip->setTitle(texts::skip(), ui::UIControlState::normal);
  skip->addTarget(self, &UpdateAddEmailViewController::skipButtonAction, ui::touchUpInside);
  submitButton.lock()->setTitle(texts::confirmAndContinue(), ui::UIControlState::normal);
  sendEmailOtpContentLbl.lock()->text = texts::sendEmailOtpContent();
  contact_steps::attachDismissKeyboard(self);
  // The tokens are kept in a member so the keyboard observation lasts as long as the screen; with
  // no scroll view nothing is observed.
  if (auto scroll = scrollView.lock()) keyboardTokens_ = contact_steps::observeKeyboard(scroll, 30);
}

void UpdateAddEmailViewController::bind() {
  bindError();
  bindLoading();
  bindOutputs(
      *this, screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables),
      [](const std::shared_ptr<UpdateAddEmailViewController>& self, const UpdateAddEmailViewModel::Output& output) {
        // The output variant has a single alternative, so every output is EmailSubmitted and
        // carries the new entry's id.
        self->pushCodeScreen(std::get<UpdateAddEmailOutput::EmailSubmitted>(output).id);
      });
}

void UpdateAddEmailViewController::submitButtonAction() {
  platform::dispatch::assertOnMainQueue();
  // While the add or send request is in flight, taps are dropped so a second submission cannot
  // start.
  if (screenViewModel_->isRequestInFlight()) return;
  // The popup's closure holds the screen weakly; if the screen is gone when the applicant
  // confirms, nothing is sent.
  std::weak_ptr<UpdateAddEmailViewController> weak = sharedAs<UpdateAddEmailViewController>();
  contact_steps::confirmEntry(*this, emailTF.lock(), *screenViewModel_->emailValidator(),
                              texts::emailOtpContentConfirmationMessage(), [weak] {
                                if (auto self = weak.lock()) self->input_.send(UpdateAddEmailInput::EmailSubmitted{});
                              });
}

// Instantiates the code scene from the e-mail storyboard; a scene of another class is a fatal
// error rather than a silent no-op.
void UpdateAddEmailViewController::pushCodeScreen(std::int64_t id) {
  auto code = std::dynamic_pointer_cast<UpdateEmailOtpVerificationViewController>(
      updateEmailVerificationStoryboard()->instantiateViewController("UpdateEmailOtpVerificationViewController"));
  if (!code) fatalError("UpdateEmailOtpVerificationViewController: the scene is of another class");
  // The address comes from the shared validator's text, which is what the field held when the code
  // was sent.
  code->email = screenViewModel_->emailValidator()->text();
  code->requestId = id;
  contact_steps::pushAfterRunningTransition(sharedAs<ui::UIViewController>(), code);
}

// Skip is also ignored while a request is in flight; otherwise it pops back to the update steps
// list.
void UpdateAddEmailViewController::skipButtonAction() {
  if (screenViewModel_->isRequestInFlight()) return;
  popToUpdateFeatureSteps(*this);
}

void UpdateAddEmailViewController::backButtonAction() {
  // Pops a single screen without animation; with no navigation controller the tap does nothing.
  if (auto navigation = navigationController()) navigation->popViewController(false);
}

void registerUpdateAddEmailScene() {
  const auto bundle = frameworkBundle();
  // Without the framework bundle neither the nib nor the scene is registered, so the add button's
  // scene check fails.
  if (!bundle) return;
  ui::UINib::registerNib(kAddEmailNib, bundle.get(), addEmailNib);
  ui::UIStoryboard::registerScene(kUpdateEmailVerificationStoryboardName, bundle.get(), kAddEmailScene,
                                  [] { return std::make_shared<UpdateAddEmailViewController>(); });
}

}  // namespace talvex
