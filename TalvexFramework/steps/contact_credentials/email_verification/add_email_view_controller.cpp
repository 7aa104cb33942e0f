/*
 * Builds the e-mail entry screen in code and drives AddEmailViewModel. loadView lays out the form
 * and keeps weak references to its views, viewDidLoad installs the view model and styles the
 * controls, and bind turns each output into a push of the code screen. A confirmed submit sends
 * EmailSubmitted through input_.
 */
#include "TalvexFramework/steps/contact_credentials/email_verification/add_email_view_controller.h"

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/appearance/theme_fonts.h"
#include "TalvexFramework/core/bundle/storyboards.h"
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/engine/app_configurations_view_model.h"
#include "TalvexFramework/steps/contact_credentials/contact_steps/confirm_entry.h"
#include "TalvexFramework/steps/contact_credentials/contact_steps/scene_views.h"
#include "TalvexFramework/steps/contact_credentials/email_verification/email_otp_verification_view_controller.h"
#include "TalvexFramework/steps/contact_credentials/step_theme.h"
#include "TalvexFramework/uikit/base/bind_outputs.h"
#include "TalvexFramework/uikit/controls/view_helpers.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/screen.h"

namespace talvex {

namespace ui = platform::ui;

// Resolves both use cases while the controller is being constructed, so their registrations must
// exist before the screen is created.
AddEmailViewController::AddEmailViewController()
    : screenViewModel_(std::make_shared<AddEmailViewModel>(
          AppConfigurationsViewModel::shared(),
          DIContainer::shared().resolve<AddEmailAddressUseCase>("AddEmailAddressUseCase"),
          DIContainer::shared().resolve<SendEmailOtpUseCase>("SendEmailOtpUseCase"))) {}

void AddEmailViewController::loadView() {
  const auto [root, scroll] = contact_steps::makeFormRoot();
  const auto width = root->frame().size.width;
  // Fixed frames: each wide control sits 24 points in from both edges, so on a 390-point root the
  // field, label and button are 342 points wide.
  auto back = named<ui::UIButton>("backImageButton", ui::UIButtonType::system, ui::CGRect{16, 50, 44, 44});
  auto field = CustomTextField::make({24, 200, width - 48, 50});
  field->accessibilityIdentifier = "emailTF";
  auto content = named<ui::UILabel>("sendEmailOtpContentLbl", ui::CGRect{24, 280, width - 48, 60});
  content->numberOfLines = 0;
  auto submit = named<CustomButton>("submitButton", ui::CGRect{24, 700, width - 48, 48});
  addSubviews(*scroll, {back, field, content, submit});
  scrollView = scroll;
  backImageButton = back;
  emailTF = field;
  sendEmailOtpContentLbl = content;
  submitButton = submit;
  setView(root);
}

void AddEmailViewController::viewDidLoad() {
  viewModel = screenViewModel_;
  BaseViewController::viewDidLoad();
  setupUI();
  // The tokens are kept in keyboardTokens_, so the keyboard observation lasts as long as the
  // controller; if the scroll view is already gone, nothing is observed.
  if (auto scroll = scrollView.lock()) keyboardTokens_ = contact_steps::observeKeyboard(scroll, 30);
}

void AddEmailViewController::setupUI() {
  platform::dispatch::assertOnMainQueue();
  const auto self = sharedAs<AddEmailViewController>();
  auto field = emailTF.lock();
  // The field and the view model share one validator, so the text typed here is what the view
  // model reads when the address is submitted.
  field->validator = screenViewModel_->emailValidator();
  field->placeholder = texts::typeYourEmail();
  field->font = contact_steps::fontOrSystem(secondFont(), 15);
  auto back = backImageButton.lock();
  back->setImage(backChevronImage(), ui::UIControlState::normal);
  back->setTintColor(primaryColor());
  // The back button shows only for a further address, so isAddAnotherEmail has to be set before
  // the view loads.
  back->setHidden(!isAddAnotherEmail);
  back->addTarget(self, &AddEmailViewController::backButtonAction, ui::touchUpInside);
  auto submit = submitButton.lock();
  submit->setTitle(texts::confirmAndContinue(), ui::UIControlState::normal);
  submit->addTarget(self, &AddEmailViewController::submitButtonAction, ui::touchUpInside);
  sendEmailOtpContentLbl.lock()->text = texts::sendEmailOtpContent();
  contact_steps::attachDismissKeyboard(self);
}

void AddEmailViewController::bind() {
  bindError();
  bindLoading();
  bindOutputs(*this, screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables),
              [](const std::shared_ptr<AddEmailViewController>& self, const AddEmailViewModel::Output&) {
                self->pushCodeScreen();
              });
}

void AddEmailViewController::submitButtonAction() {
  platform::dispatch::assertOnMainQueue();
  // A tap while the add or send call is running is dropped, so one address is never submitted
  // twice at once.
  if (screenViewModel_->isRequestInFlight()) return;
  // The confirmation closure holds only a weak pointer; if the screen is gone when the user
  // confirms, nothing is sent.
  std::weak_ptr<AddEmailViewController> weak = sharedAs<AddEmailViewController>();
  contact_steps::confirmEntry(*this, emailTF.lock(), *screenViewModel_->emailValidator(),
                              texts::emailOtpContentConfirmationMessage(), [weak] {
                                if (auto self = weak.lock()) self->input_.send(AddEmailInput::EmailSubmitted{});
                              });
}

void AddEmailViewController::pushCodeScreen() {
  auto code = std::dynamic_pointer_cast<EmailOtpVerificationViewController>(
      emailVerificationStoryboard()->instantiateViewController("EmailOtpVerificationViewController"));
  // If the storyboard scene is not an EmailOtpVerificationViewController, the method returns
  // without navigating.
  if (!code) return;
  // Takes the address from the shared validator, the same text the view model added.
  code->email = screenViewModel_->emailValidator()->text();
  code->isAddAnotherEmail = isAddAnotherEmail;
  contact_steps::pushAfterRunningTransition(sharedAs<platform::ui::UIViewController>(), code);
}

void AddEmailViewController::backButtonAction() {
  // Leaving is blocked while a request runs, and the pop is not animated.
  if (screenViewModel_->isRequestInFlight()) return;
  if (auto navigation = navigationController()) navigation->popViewController(false);
}

}  // namespace talvex
