/*
 * Builds the phone step's entry screen in code and fills in the parts the phone entry screen base
 * leaves to it. loadView lays out the form and the country box, setupUI styles and wires the back
 * and submit buttons, and pushCodeScreen hands the chosen country code and the typed number to the
 * code screen. The view model gets its countries, add-number and send-code use cases from the
 * registry when the controller is built.
 */
#include "TalvexFramework/steps/contact_credentials/mobile_verification/add_mobile_number_view_controller.h"

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/appearance/theme_fonts.h"
#include "TalvexFramework/core/bundle/storyboards.h"
#include "TalvexFramework/core/helpers/view_controller_extensions.h"
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/engine/app_configurations_view_model.h"
#include "TalvexFramework/steps/contact_credentials/contact_steps/confirm_entry.h"
#include "TalvexFramework/steps/contact_credentials/contact_steps/scene_views.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/mobile_otp_verification_view_controller.h"
#include "TalvexFramework/steps/contact_credentials/step_theme.h"
#include "TalvexFramework/uikit/base/bind_outputs.h"
#include "TalvexFramework/uikit/base/finish_with_failure.h"
#include "TalvexFramework/uikit/controls/view_helpers.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/graphics/image.h"
#include "platform/ui/gesture_recognizer.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/screen.h"

namespace talvex {

namespace ui = platform::ui;

// The second argument is a callback that ends the flow through finishWithFailure with an
// UnExpectedError named "unExpectedError". It captures this, so it must not outlive the
// controller.
AddMobileNumberViewController::AddMobileNumberViewController()
    : PhoneEntryScreen(
          std::make_shared<AddMobileNumberViewModel>(
              AppConfigurationsViewModel::shared(),
              DIContainer::shared().resolve<GetCountriesUseCase>("GetCountriesUseCase"),
              DIContainer::shared().resolve<AddPhoneNumberUseCase>("AddPhoneNumberUseCase"),
              DIContainer::shared().resolve<SendPhoneOtpUseCase>("SendPhoneOtpUseCase")),
          [this] { finishWithFailure(UnExpectedError("unExpectedError"), sharedAs<ui::UIViewController>()); }) {}

void AddMobileNumberViewController::loadView() {
  // The form widgets go into the scroll view, while the picker container is added to the root
  // itself, outside the scrolled content.
  const auto [root, scroll] = contact_steps::makeFormRoot();
  const auto width = root->frame().size.width;
  auto back = named<ui::UIButton>("backImageButton", ui::UIButtonType::system, ui::CGRect{16, 50, 44, 44});
  const auto countries = makeCountryBox(width, root->frame().size.height);
  auto field = CustomTextField::make({24, 230, width - 48, 50});
  field->accessibilityIdentifier = "phoneNumberTF";
  auto content = named<ui::UILabel>("sendPhoneOtpContentLbl", ui::CGRect{24, 310, width - 48, 60});
  content->numberOfLines = 0;
  auto submit = named<CustomButton>("submitButton", ui::CGRect{24, 700, width - 48, 48});
  addSubviews(*scroll, {back, countries.box, field, content, submit});
  root->addSubview(countries.pickerContainer);
  // Called once both the country box and its picker container are placed in the view hierarchy.
  connectCountryBox(countries);
  scrollView = scroll;
  backImageButton = back;
  phoneNumberTF = field;
  sendPhoneOtpContentLbl = content;
  submitButton = submit;
  setView(root);
}

void AddMobileNumberViewController::setupUI() {
  platform::dispatch::assertOnMainQueue();
  // Precondition: loadView has already run, since the back and submit buttons are read from the
  // weak outlets.
  const auto self = sharedAs<AddMobileNumberViewController>();
  // The host application's own "mobileIcon", when it has one.
  setUpPhoneForm(sharedAs<PhoneEntryScreen>(), nullptr);
  auto back = backImageButton.lock();
  back->setImage(backChevronImage(), ui::UIControlState::normal);
  back->setTintColor(primaryColor());
  // The back button shows only for a further number, so isAddAnotherPhone must be set before
  // setupUI runs.
  back->setHidden(!isAddAnotherPhone);
  back->addTarget(self, &AddMobileNumberViewController::backButtonAction, ui::touchUpInside);
  submitButton.lock()->addTarget(self, &AddMobileNumberViewController::submitButtonAction, ui::touchUpInside);
}

void AddMobileNumberViewController::pushCodeScreen(const AddMobileNumberOutput::PhoneSubmitted&) {
  auto code = std::dynamic_pointer_cast<MobileOtpVerificationViewController>(
      mobileVerificationStoryboard()->instantiateViewController("MobileOtpVerificationViewController"));
  if (!code) return;
  // With no selected country, or a country without a code, the code screen gets an empty country
  // code; a country with code "20" passes "20".
  const auto& country = screenViewModel_->selectedCountry();
  code->countryCode = country ? country->code.value_or("") : std::string();
  code->phoneNumber = screenViewModel_->phoneValidator()->text();
  code->isAddAnotherPhone = isAddAnotherPhone;
  contact_steps::pushAfterRunningTransition(sharedAs<platform::ui::UIViewController>(), code);
}

void AddMobileNumberViewController::backButtonAction() {
  // Taps are ignored while a request is in flight, so the screen is not popped under a pending
  // reply. The pop is not animated.
  if (screenViewModel_->isRequestInFlight()) return;
  if (auto navigation = navigationController()) navigation->popViewController(false);
}

}  // namespace talvex
