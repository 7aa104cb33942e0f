/*
 * Builds and runs the update flow's add screen for a phone number on top of the shared phone entry
 * screen. The nib builder makes a screen-sized country box with its picker container, puts the box
 * above the add-contact form's field and hands both views to the controller. loadView keeps the
 * picker container separately from the root view. The phone entry screen drives the lookup, the
 * binding and the submission, and calls back into setupUI and pushCodeScreen. The code screen then
 * receives the selected country's code, the typed number and the new entry's id.
 */
#include "TalvexFramework/flows/update/items/update_add_mobile_number_view_controller.h"

#include "TalvexFramework/core/appearance/theme_fonts.h"
#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/bundle/storyboards.h"
#include "TalvexFramework/core/fatal_error.h"
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/flows/update/items/internal/update_add_contact_form.h"
#include "TalvexFramework/flows/update/items/update_contact_otp_view_controllers.h"
#include "TalvexFramework/flows/update/items/update_phone_use_cases.h"
#include "TalvexFramework/flows/update/update_feature_steps_view_controller.h"
#include "TalvexFramework/steps/contact_credentials/contact_steps/confirm_entry.h"
#include "TalvexFramework/steps/contact_credentials/contact_steps/scene_views.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/mobile_verification_use_cases.h"
#include "TalvexFramework/steps/contact_credentials/step_theme.h"
#include "TalvexFramework/uikit/base/bind_outputs.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/graphics/image.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/nib.h"
#include "platform/ui/screen.h"
#include "platform/ui/storyboard.h"

namespace talvex {

namespace ui = platform::ui;

namespace {

// The scene name doubles as the nib key's second half.
constexpr const char* kAddPhoneScene = "UpdateAddMobileNumberViewController";
// The nib that holds the storyboard scene's views.
const std::string kAddPhoneNib = std::string(kUpdateMobileVerificationStoryboardName) + "." + kAddPhoneScene;

// Returns two views: the form's root first and the picker container second, the order loadView
// depends on. The outlets and the country box are wired only when the owner is this controller
// class.
std::vector<std::shared_ptr<ui::UIView>> addPhoneNib(ui::UIResponder* owner, const ui::NSCoder& coder) {
  const auto screen = ui::UIScreen::bounds();
  // The country box is sized from the whole screen's bounds, not from the form.
  auto countries = PhoneEntryForm::makeCountryBox(screen.size.width, screen.size.height);
  countries.icon->image = platform::graphics::UIImage::named("mobileIcon", frameworkBundle().get());
  const auto form = update_add_contact::makeForm(coder, {.fieldName = "phoneNumberTF",
                                                         .contentName = "sendPhoneOtpContentLbl",
                                                         .skipName = "exitButton",
                                                         .fieldTop = 230,
                                                         .aboveField = {countries.box}});
  // The picker container is added to the root and also returned, so loadView can keep a direct
  // handle to it.
  form.root->addSubview(countries.pickerContainer);
  if (auto* shown = dynamic_cast<UpdateAddMobileNumberViewController*>(owner)) {
    shown->connectCountryBox(countries);
    shown->scrollView = form.scroll;
    shown->backImageButton = form.back;
    shown->phoneNumberTF = form.field;
    shown->sendPhoneOtpContentLbl = form.content;
    shown->submitButton = form.submit;
    shown->exitButton = form.skip;
    form.submit->addTarget(shown->sharedAs<UpdateAddMobileNumberViewController>(),
                           &UpdateAddMobileNumberViewController::submitButtonAction, ui::touchUpInside);
  }
  return {form.root, countries.pickerContainer};
}

}  // namespace

// The view model is built in an immediately called lambda so the base gets it at construction. Its
// arguments take the countries use case first, in a different order from the resolves.
UpdateAddMobileNumberViewController::UpdateAddMobileNumberViewController()
    : PhoneEntryScreen(
          [] {
            auto& registry = DIContainer::shared();
            auto add = registry.resolve<UpdateAddPhoneNumberUseCase>("UpdateAddPhoneNumberUseCase");
            auto countries = registry.resolve<GetCountriesUseCase>("GetCountriesUseCase");
            auto send = registry.resolve<UpdateSendPhoneOtpUseCase>("UpdateSendPhoneOtpUseCase");
            auto update = registry.resolve<UpdatePhoneNumberUseCase>("UpdatePhoneNumberUseCase");
            return std::make_shared<UpdateAddMobileNumberViewModel>(std::move(countries), std::move(add),
                                                                    std::move(send), std::move(update));
          }(),
          [this] { popToUpdateFeatureSteps(*this); }) {}

void UpdateAddMobileNumberViewController::loadView() {
  const auto views = ui::loadNibNamed(kAddPhoneNib, frameworkBundle().get(), this);
  // A nib that yields fewer than two views, or a null root, stops the app here. For example, a nib
  // returning only the root would leave views[1] out of range.
  if (views.size() < 2 || !views.front()) fatalError(kAddPhoneNib + ": the scene has no view");
  // Kept in a member because views[1] is not the controller's view.
  pickerContainer_ = views[1];
  setView(views.front());
}

// Called by the phone entry screen, which is a friend. The shared form setup runs first, then this
// screen's own back and skip buttons are set up.
void UpdateAddMobileNumberViewController::setupUI() {
  platform::dispatch::assertOnMainQueue();
  const auto self = sharedAs<UpdateAddMobileNumberViewController>();
  setUpPhoneForm(sharedAs<PhoneEntryScreen>(), frameworkBundle().get());
  auto back = backImageButton.lock();
  update_add_contact::setUpHiddenBackButton(*back);
  back->addTarget(self, &UpdateAddMobileNumberViewController::backButtonAction, ui::touchUpInside);
  auto skip = exitButton.lock();
  skip->setTitle(texts::skip(), ui::UIControlState::normal);
  skip->addTarget(self, &UpdateAddMobileNumberViewController::skipButtonAction, ui::touchUpInside);
}

void UpdateAddMobileNumberViewController::pushCodeScreen(const UpdateAddMobileNumberOutput::PhoneSubmitted& submitted) {
  auto code = std::dynamic_pointer_cast<UpdateMobileOtpVerificationViewController>(
      updateMobileVerificationStoryboard()->instantiateViewController("UpdateMobileOtpVerificationViewController"));
  if (!code) fatalError("UpdateMobileOtpVerificationViewController: the scene is of another class");
  // When no country is selected, for example after an empty list, the code screen gets no country
  // code.
  const auto& country = screenViewModel_->selectedCountry();
  code->countryCode = country ? country->code : std::nullopt;
  // The number is read from the validator shared with the field, not from the reply.
  code->phoneNumber = screenViewModel_->phoneValidator()->text();
  code->requestId = submitted.id;
  contact_steps::pushAfterRunningTransition(sharedAs<ui::UIViewController>(), code);
}

void UpdateAddMobileNumberViewController::skipButtonAction() {
  // Skip does nothing while the add or send request is in flight.
  if (screenViewModel_->isRequestInFlight()) return;
  popToUpdateFeatureSteps(*this);
}

void UpdateAddMobileNumberViewController::backButtonAction() {
  // Pops one screen without animation; without a navigation controller nothing happens.
  if (auto navigation = navigationController()) navigation->popViewController(false);
}

void registerUpdateAddMobileNumberScene() {
  const auto bundle = frameworkBundle();
  // With no framework bundle nothing is registered, and the list's add button reports
  // unExpectedError.
  if (!bundle) return;
  ui::UINib::registerNib(kAddPhoneNib, bundle.get(), addPhoneNib);
  ui::UIStoryboard::registerScene(kUpdateMobileVerificationStoryboardName, bundle.get(), kAddPhoneScene,
                                  [] { return std::make_shared<UpdateAddMobileNumberViewController>(); });
}

}  // namespace talvex
