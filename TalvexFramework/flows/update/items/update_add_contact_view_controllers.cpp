/*
 * Builds the phone and e-mail "add contact" screens of the update flow and registers their nibs
 * and storyboard scenes. Each nib builder creates the view tree in code. When the owner is the
 * matching controller, the builder also fills that controller's outlets and hooks its submit
 * button. loadView loads the nib, and viewDidLoad styles the views and wires the remaining
 * buttons. Submitting validates the value, asks for confirmation in a popup, then sends an input
 * to the view model. The request id the view model outputs makes the controller push the
 * code-entry screen. registerUpdateAddContactScenes must run before either scene is instantiated
 * or loaded.
 */
#include "TalvexFramework/flows/update/items/update_add_contact_view_controllers.h"

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/appearance/theme_fonts.h"
#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/bundle/storyboards.h"
#include "TalvexFramework/core/fatal_error.h"
#include "TalvexFramework/core/helpers/overloaded.h"
#include "TalvexFramework/core/helpers/view_controller_extensions.h"
#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/core/state/globales.h"
#include "TalvexFramework/flows/update/items/update_contact_otp_view_controllers.h"
#include "TalvexFramework/flows/update/items/update_email_use_cases.h"
#include "TalvexFramework/flows/update/items/update_phone_use_cases.h"
#include "TalvexFramework/flows/update/update_feature_steps_view_controller.h"
#include "TalvexFramework/steps/contact_credentials/contact_steps/scene_views.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/mobile_verification_use_cases.h"
#include "TalvexFramework/steps/contact_credentials/step_theme.h"
#include "TalvexFramework/uikit/base/bind_outputs.h"
#include "TalvexFramework/uikit/base/custom_popup_vc.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/graphics/image.h"
#include "platform/ui/gesture_recognizer.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/nib.h"
#include "platform/ui/screen.h"
#include "platform/ui/storyboard.h"

namespace talvex {

namespace ui = platform::ui;
using contact_steps::outlet;

namespace {

// Scene names, used both as the storyboard scene identifiers and as the second half of the nib
// names below.
constexpr const char* kAddPhoneScene = "UpdateAddMobileNumberViewController";
constexpr const char* kAddEmailScene = "UpdateAddEmailViewController";
// The nibs that hold the two storyboard scenes' views.
const std::string kAddPhoneNib = std::string(kUpdateMobileVerificationStoryboardName) + "." + kAddPhoneScene;
// Each nib key is "<storyboard name>.<scene name>". The same string is passed to registerNib and
// to loadNibNamed, so the two stay in step only through these constants.
const std::string kAddEmailNib = std::string(kUpdateEmailVerificationStoryboardName) + "." + kAddEmailScene;

// Ends in fatalError when the nib yields no views or a null first view. Otherwise the first view
// becomes the screen's root. Only the e-mail screen uses it, because the phone screen also needs
// the second view.
void loadSceneView(ui::UIViewController& screen, const std::string& nib) {
  const auto views = ui::loadNibNamed(nib, frameworkBundle().get(), &screen);
  if (views.empty() || !views.front()) fatalError(nib + ": the scene has no view");
  screen.setView(views.front());
}

// The back button both add screens keep hidden: a chevron pointing back in the session language.
void setUpHiddenBackButton(ui::UIButton& back) {
  back.setImage(backChevronImage(), ui::UIControlState::normal);
  back.setTintColor(primaryColor());
  back.setHidden(true);
}

// Asks to confirm `value`; "confirm" runs `confirmed` once the popup has closed.
void confirmValue(BaseViewController& screen, const std::string& message, const std::string& value,
                  std::function<void()> confirmed) {
  // The first button confirms and the second, cancel, does nothing. The body is the message, a
  // newline and a space, then the value being confirmed.
  CustomPopupVC::presentOver(
      screen, CustomPopupVC::make({
                  .firstButtonAction = [confirmed = std::move(confirmed)](ui::UIViewController&) { confirmed(); },
                  .secondButtonAction = [](ui::UIViewController&) {},
                  .firstButtonTitle = texts::confirm(),
                  .secondButtonTitle = texts::cancel(),
                  .bodyText = message + "\n " + value,
                  .popupType = PopupType::warning,
                  .hasCloseButton = true,
              }));
}

// Frames are absolute and taken from the screen bounds. On a 390-point-wide screen, for example,
// the box, field and buttons start at x 24 and are 390 - 48 = 342 wide. Returns the root first and
// the picker container second; the phone controller's loadView depends on that order.
std::vector<std::shared_ptr<ui::UIView>> addPhoneNib(ui::UIResponder* owner, const ui::NSCoder& coder) {
  const auto screen = ui::UIScreen::bounds();
  const auto width = screen.size.width;
  auto root = std::make_shared<ui::UIView>(screen);
  root->accessibilityIdentifier = "view";
  auto scroll = outlet<ui::UIScrollView>("scrollView", screen);
  scroll->autoresizingMask = ui::flexibleWidth | ui::flexibleHeight;
  root->addSubview(scroll);
  // The back button is not added to the box; it goes into the scroll view with the form in the
  // loop further down.
  auto back = outlet<ui::UIButton>("backImageButton", ui::UIButtonType::system, ui::CGRect{16, 50, 44, 44});
  // The country box: icon, "+code", arrow and a line under it.
  auto box = outlet<ui::UIView>("countryPickerView", ui::CGRect{24, 140, width - 48, 50});
  auto icon = outlet<ui::UIImageView>("codeIconImageView", ui::CGRect{0, 13, 24, 24});
  icon->image = platform::graphics::UIImage::named("mobileIcon", frameworkBundle().get());
  auto code = outlet<ui::UILabel>("countryCodeLbl", ui::CGRect{32, 10, width - 120, 30});
  auto arrow = outlet<ui::UIImageView>("dropdownArrowImage", ui::CGRect{width - 80, 17, 16, 16});
  auto line = outlet<ui::UIView>("dropdownSeperatorLine", ui::CGRect{0, 49, width - 48, 1});
  // Interaction is switched off on the icon, label, arrow and line, so touches on them do not stop
  // at the subviews and land on the box.
  for (const std::shared_ptr<ui::UIView>& view :
       std::initializer_list<std::shared_ptr<ui::UIView>>{icon, code, arrow, line}) {
    view->isUserInteractionEnabled = false;
    box->addSubview(view);
  }
  // The text field and both buttons are built directly from the coder rather than through outlet,
  // so their accessibility identifiers are set by hand.
  auto field = CustomTextField::make(coder);
  field->setFrame({24, 230, width - 48, 50});
  field->accessibilityIdentifier = "phoneNumberTF";
  auto content = outlet<ui::UILabel>("sendPhoneOtpContentLbl", ui::CGRect{24, 310, width - 48, 60});
  content->numberOfLines = 0;
  auto submit = std::make_shared<CustomButton>(coder);
  submit->accessibilityIdentifier = "submitButton";
  // The submit and skip buttons sit at fixed offsets, 690 and 750, inside the scroll view, not
  // pinned to the bottom of the screen.
  submit->setFrame({24, 690, width - 48, 48});
  auto skip = std::make_shared<TalvexWhiteButton>(coder);
  skip->accessibilityIdentifier = "exitButton";
  skip->setFrame({24, 750, width - 48, 44});
  for (const std::shared_ptr<ui::UIView>& view :
       std::initializer_list<std::shared_ptr<ui::UIView>>{back, box, field, content, submit, skip}) {
    scroll->addSubview(view);
  }
  // The picker rises from the bottom edge, over the form, with its done button on top.
  auto container = std::make_shared<ui::UIView>(ui::CGRect{0, screen.size.height, width, 0});
  container->clipsToBounds = true;
  container->backgroundColor = ui::UIColor::white();
  auto done = outlet<ui::UIButton>("pickerViewDoneButton", ui::UIButtonType::system, ui::CGRect{width - 96, 0, 80, 36});
  auto picker = outlet<ui::UIPickerView>("countryPicker", ui::CGRect{0, 36, width, 164});
  container->addSubview(picker);
  container->addSubview(done);
  root->addSubview(container);
  // A zero-height constraint, activated here and handed to the controller as
  // pickerViewHeightConstraint, so the picker's height can be changed from the controller.
  auto height = container->heightAnchor().constraint(0.0);
  ui::NSLayoutConstraint::activate({height});
  // Outlets and the submit target are set only when the owner is this controller. Any other owner
  // gets the bare views with nothing wired.
  if (auto* shown = dynamic_cast<UpdateAddMobileNumberViewController*>(owner)) {
    shown->scrollView = scroll;
    shown->backImageButton = back;
    shown->countryPickerView = box;
    shown->codeIconImageView = icon;
    shown->countryCodeLbl = code;
    shown->dropdownArrowImage = arrow;
    shown->dropdownSeperatorLine = line;
    shown->phoneNumberTF = field;
    shown->sendPhoneOtpContentLbl = content;
    shown->submitButton = submit;
    shown->exitButton = skip;
    shown->pickerViewDoneButton = done;
    shown->countryPicker = picker;
    shown->pickerViewHeightConstraint = height;
    // Submit is hooked here in the nib builder. Back and skip are hooked later, in setupUI.
    submit->addTarget(shown->sharedAs<UpdateAddMobileNumberViewController>(),
                      &UpdateAddMobileNumberViewController::submitButtonAction, ui::touchUpInside);
  }
  // Both views are returned because the picker container is a sibling of the scroll view under
  // root, not a child of it.
  return {root, container};
}

// Same layout as the phone form, but without the country box or picker, so the field moves up to y
// 200. Only the root view is returned.
std::vector<std::shared_ptr<ui::UIView>> addEmailNib(ui::UIResponder* owner, const ui::NSCoder& coder) {
  const auto screen = ui::UIScreen::bounds();
  const auto width = screen.size.width;
  auto root = std::make_shared<ui::UIView>(screen);
  root->accessibilityIdentifier = "view";
  auto scroll = outlet<ui::UIScrollView>("scrollView", screen);
  scroll->autoresizingMask = ui::flexibleWidth | ui::flexibleHeight;
  root->addSubview(scroll);
  auto back = outlet<ui::UIButton>("backImageButton", ui::UIButtonType::system, ui::CGRect{16, 50, 44, 44});
  auto field = CustomTextField::make(coder);
  field->setFrame({24, 200, width - 48, 50});
  field->accessibilityIdentifier = "emailTF";
  auto content = outlet<ui::UILabel>("sendEmailOtpContentLbl", ui::CGRect{24, 280, width - 48, 60});
  content->numberOfLines = 0;
  auto submit = std::make_shared<CustomButton>(coder);
  submit->accessibilityIdentifier = "submitButton";
  submit->setFrame({24, 690, width - 48, 48});
  auto skip = std::make_shared<TalvexWhiteButton>(coder);
  skip->accessibilityIdentifier = "skipButton";
  skip->setFrame({24, 750, width - 48, 44});
  for (const std::shared_ptr<ui::UIView>& view :
       std::initializer_list<std::shared_ptr<ui::UIView>>{back, field, content, submit, skip}) {
    scroll->addSubview(view);
  }
  if (auto* shown = dynamic_cast<UpdateAddEmailViewController*>(owner)) {
    shown->scrollView = scroll;
    shown->backImageButton = back;
    shown->emailTF = field;
    shown->sendEmailOtpContentLbl = content;
    shown->submitButton = submit;
    shown->skipButton = skip;
    submit->addTarget(shown->sharedAs<UpdateAddEmailViewController>(),
                      &UpdateAddEmailViewController::submitButtonAction, ui::touchUpInside);
  }
  return {root};
}

}  // namespace

// Phone

UpdateAddMobileNumberViewController::UpdateAddMobileNumberViewController()
    : screenViewModel_([] {
        // The view model is built at construction from the shared registry, so all four keys must
        // be registered before this controller is created. A missing one surfaces here and not at
        // load time.
        auto& registry = DIContainer::shared();
        auto add = registry.resolve<UpdateAddPhoneNumberUseCase>("UpdateAddPhoneNumberUseCase");
        auto countries = registry.resolve<GetCountriesUseCase>("GetCountriesUseCase");
        auto send = registry.resolve<UpdateSendPhoneOtpUseCase>("UpdateSendPhoneOtpUseCase");
        auto update = registry.resolve<UpdatePhoneNumberUseCase>("UpdatePhoneNumberUseCase");
        return std::make_shared<UpdateAddMobileNumberViewModel>(std::move(countries), std::move(add), std::move(send),
                                                                std::move(update));
      }()),
      countryBox_({
          .busy = [this] { return screenViewModel_->isRequestInFlight(); },
          .lookUp = [this] { screenViewModel_->getCountries(); },
          .countryChanged =
              [this](const CountryModel& country) { input_.send(UpdateAddMobileNumberInput::CountryChanged{country}); },
          .exit = [this] { popToUpdateFeatureSteps(*this); },
      }) {}

// Needs at least two views: the root, and the picker container that addPhoneNib returns second.
// The container is kept in pickerContainer_ for countryBox_.attach in viewDidLoad.
void UpdateAddMobileNumberViewController::loadView() {
  const auto views = ui::loadNibNamed(kAddPhoneNib, frameworkBundle().get(), this);
  if (views.size() < 2 || !views.front()) fatalError(kAddPhoneNib + ": the scene has no view");
  pickerContainer_ = views[1];
  setView(views.front());
}

void UpdateAddMobileNumberViewController::viewDidLoad() {
  // Before the countries are requested, the view model is assigned and countryBox_ is attached to
  // the loaded parts. setupUI then relies on both, through countryBox_.setUp.
  viewModel = screenViewModel_;
  countryBox_.attach(CountryPickerBox::Parts::of(*this, pickerContainer_));
  BaseViewController::viewDidLoad();
  screenViewModel_->getCountries();
  setupUI();
  // The observer tokens are kept in keyboardTokens_, so the scroll view's keyboard handling lasts
  // only as long as the controller holds them.
  if (auto scroll = scrollView.lock()) keyboardTokens_ = contact_steps::observeKeyboard(scroll, 30);
}

// Must run on the main queue. The outlets are locked and used without null checks, so it relies on
// addPhoneNib having filled them in loadView.
void UpdateAddMobileNumberViewController::setupUI() {
  platform::dispatch::assertOnMainQueue();
  const auto self = sharedAs<UpdateAddMobileNumberViewController>();
  countryBox_.setUp(self);
  auto back = backImageButton.lock();
  setUpHiddenBackButton(*back);
  back->addTarget(self, &UpdateAddMobileNumberViewController::backButtonAction, ui::touchUpInside);
  auto skip = exitButton.lock();
  skip->setTitle(texts::skip(), ui::UIControlState::normal);
  skip->addTarget(self, &UpdateAddMobileNumberViewController::skipButtonAction, ui::touchUpInside);
  submitButton.lock()->setTitle(texts::confirmAndContinue(), ui::UIControlState::normal);
  auto field = phoneNumberTF.lock();
  field->placeholder = texts::typeYourPhoneNumber();
  field->font = contact_steps::fontOrSystem(regularFont(), 15);
  field->setImage(platform::graphics::UIImage::named("mobileIcon", frameworkBundle().get()));
  sendPhoneOtpContentLbl.lock()->text = texts::sendPhoneOtpContent();
  contact_steps::attachDismissKeyboard(self);
}

// Inputs sent through input_ reach the view model's transform. Each output comes back through
// bindOutputs to handle, with a shared pointer to this controller.
void UpdateAddMobileNumberViewController::bind() {
  bindError();
  bindLoading();
  bindOutputs(*this, screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables),
              [](const std::shared_ptr<UpdateAddMobileNumberViewController>& self,
                 const UpdateAddMobileNumberViewModel::Output& output) { self->handle(output); });
}

// Country results go to countryBox_ together with the view model's phone validator, and the
// countries' failure and unusable cases are also passed to countryBox_. A submitted phone's
// request id opens the code screen.
void UpdateAddMobileNumberViewController::handle(const UpdateAddMobileNumberViewModel::Output& output) {
  platform::dispatch::assertOnMainQueue();
  std::visit(
      Overloaded{
          [this](const UpdateAddMobileNumberOutput::CountriesFetched& fetched) {
            countryBox_.countriesFetched(fetched.countriesList, screenViewModel_->phoneValidator());
          },
          [this](const UpdateAddMobileNumberOutput::PhoneSubmitted& submitted) { pushCodeScreen(submitted.id); },
          [this](const UpdateAddMobileNumberOutput::CountriesFailed&) { countryBox_.countriesFailed(); },
          [this](const UpdateAddMobileNumberOutput::CountriesUnusable&) { countryBox_.countriesUnusable(*this); },
      },
      output);
}

// The picker has a single column, whose rows and titles come from countryBox_.
int UpdateAddMobileNumberViewController::numberOfComponents(ui::UIPickerView&) { return 1; }

int UpdateAddMobileNumberViewController::numberOfRowsInComponent(ui::UIPickerView&, int) {
  return countryBox_.rowCount();
}

std::optional<ui::NSAttributedString> UpdateAddMobileNumberViewController::attributedTitleForRow(ui::UIPickerView&,
                                                                                                 int row, int) {
  return countryBox_.title(row);
}

void UpdateAddMobileNumberViewController::didSelectRow(ui::UIPickerView& pickerView, int row, int) {
  countryBox_.select(pickerView, row);
}

void UpdateAddMobileNumberViewController::openCountryPicker() { countryBox_.toggle(*this); }

// Taps are ignored while a request is running. Validity is judged by the view model's phone
// validator, but the error text comes from the field's own validator; when the field has none, the
// label gets the localized empty string. The popup callback holds only a weak pointer, so a
// confirmation that arrives after the screen is gone sends nothing.
void UpdateAddMobileNumberViewController::submitButtonAction() {
  platform::dispatch::assertOnMainQueue();
  if (screenViewModel_->isRequestInFlight()) return;
  const auto& validator = screenViewModel_->phoneValidator();
  if (!validator->isValid()) {
    if (auto field = phoneNumberTF.lock()) {
      field->errorLabel->text = localized(field->validator ? field->validator->validate(field->text) : std::string());
    }
    return;
  }
  std::weak_ptr<UpdateAddMobileNumberViewController> weak = sharedAs<UpdateAddMobileNumberViewController>();
  confirmValue(*this, texts::phoneOtpContentConfirmationMessage(), validator->text(), [weak] {
    if (auto self = weak.lock()) self->input_.send(UpdateAddMobileNumberInput::PhoneSubmitted{});
  });
}

// Ends in fatalError if the storyboard scene is not the expected class. countryCode is left empty
// when no country is selected or the country has no code. The id is the one the view model
// published after both requests succeeded.
void UpdateAddMobileNumberViewController::pushCodeScreen(std::int64_t id) {
  auto code = std::dynamic_pointer_cast<UpdateMobileOtpVerificationViewController>(
      updateMobileVerificationStoryboard()->instantiateViewController("UpdateMobileOtpVerificationViewController"));
  if (!code) fatalError("UpdateMobileOtpVerificationViewController: the scene is of another class");
  const auto& country = screenViewModel_->selectedCountry();
  code->countryCode = country ? country->code : std::nullopt;
  code->phoneNumber = screenViewModel_->phoneValidator()->text();
  code->requestId = id;
  contact_steps::pushAfterRunningTransition(sharedAs<ui::UIViewController>(), code);
}

// Leaving is blocked while a request is running, so the flow is not popped underneath an
// unfinished add and OTP chain.
void UpdateAddMobileNumberViewController::skipButtonAction() {
  if (screenViewModel_->isRequestInFlight()) return;
  popToUpdateFeatureSteps(*this);
}

void UpdateAddMobileNumberViewController::backButtonAction() {
  // Pops without animation, and does nothing when the screen is not in a navigation controller.
  if (auto navigation = navigationController()) navigation->popViewController(false);
}

// E-mail

UpdateAddEmailViewController::UpdateAddEmailViewController()
    : screenViewModel_(std::make_shared<UpdateAddEmailViewModel>(
          DIContainer::shared().resolve<UpdateAddEmailUseCase>("UpdateAddEmailUseCase"),
          DIContainer::shared().resolve<UpdateSendEmailOtpUseCase>("UpdateSendEmailOtpUseCase"))) {}

// The e-mail nib returns one view, so the shared loader is enough here.
void UpdateAddEmailViewController::loadView() { loadSceneView(*this, kAddEmailNib); }

void UpdateAddEmailViewController::viewDidLoad() {
  viewModel = screenViewModel_;
  BaseViewController::viewDidLoad();
  const auto self = sharedAs<UpdateAddEmailViewController>();
  auto field = emailTF.lock();
  // The view model's validator is attached to the field here. submitButtonAction later reads it
  // back through field->validator to build the error text.
  field->validator = screenViewModel_->emailValidator();
  field->placeholder = texts::typeYourEmail();
  field->font = contact_steps::fontOrSystem(secondFont(), 15);
  auto back = backImageButton.lock();
  setUpHiddenBackButton(*back);
  back->addTarget(self, &UpdateAddEmailViewController::backButtonAction, ui::touchUpInside);
  auto skip = skipButton.lock();
  skip->setTitle(texts::skip(), ui::UIControlState::normal);
  skip->addTarget(self, &UpdateAddEmailViewController::skipButtonAction, ui::touchUpInside);
  submitButton.lock()->setTitle(texts::confirmAndContinue(), ui::UIControlState::normal);
  sendEmailOtpContentLbl.lock()->text = texts::sendEmailOtpContent();
  contact_steps::attachDismissKeyboard(self);
  if (auto scroll = scrollView.lock()) keyboardTokens_ = contact_steps::observeKeyboard(scroll, 30);
}

void UpdateAddEmailViewController::bind() {
  bindError();
  bindLoading();
  bindOutputs(
      *this, screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables),
      [](const std::shared_ptr<UpdateAddEmailViewController>& self, const UpdateAddEmailViewModel::Output& output) {
        // The output is read with std::get as EmailSubmitted, which throws std::bad_variant_access
        // for any other alternative.
        self->pushCodeScreen(std::get<UpdateAddEmailOutput::EmailSubmitted>(output).id);
      });
}

// Same checks as the phone screen: taps are ignored while a request is running, an invalid address
// only shows the field's error text, and a confirmation reaches the view model only if the
// controller still exists.
void UpdateAddEmailViewController::submitButtonAction() {
  platform::dispatch::assertOnMainQueue();
  if (screenViewModel_->isRequestInFlight()) return;
  const auto& validator = screenViewModel_->emailValidator();
  if (!validator->isValid()) {
    if (auto field = emailTF.lock()) {
      field->errorLabel->text = localized(field->validator ? field->validator->validate(field->text) : std::string());
    }
    return;
  }
  std::weak_ptr<UpdateAddEmailViewController> weak = sharedAs<UpdateAddEmailViewController>();
  confirmValue(*this, texts::emailOtpContentConfirmationMessage(), validator->text(), [weak] {
    if (auto self = weak.lock()) self->input_.send(UpdateAddEmailInput::EmailSubmitted{});
  });
}

// Ends in fatalError if the scene class differs. The code screen gets the address currently held
// by the validator and the request id from the view model.
void UpdateAddEmailViewController::pushCodeScreen(std::int64_t id) {
  auto code = std::dynamic_pointer_cast<UpdateEmailOtpVerificationViewController>(
      updateEmailVerificationStoryboard()->instantiateViewController("UpdateEmailOtpVerificationViewController"));
  if (!code) fatalError("UpdateEmailOtpVerificationViewController: the scene is of another class");
  code->email = screenViewModel_->emailValidator()->text();
  code->requestId = id;
  contact_steps::pushAfterRunningTransition(sharedAs<ui::UIViewController>(), code);
}

// Blocked while a request is running, like the phone screen's skip.
void UpdateAddEmailViewController::skipButtonAction() {
  if (screenViewModel_->isRequestInFlight()) return;
  popToUpdateFeatureSteps(*this);
}

void UpdateAddEmailViewController::backButtonAction() {
  if (auto navigation = navigationController()) navigation->popViewController(false);
}

// Does nothing when there is no framework bundle. Otherwise each nib builder and scene factory is
// registered against that bundle under the same names loadView and the storyboards use.
void registerUpdateAddContactScenes() {
  const auto bundle = frameworkBundle();
  if (!bundle) return;
  ui::UINib::registerNib(kAddPhoneNib, bundle.get(), addPhoneNib);
  ui::UINib::registerNib(kAddEmailNib, bundle.get(), addEmailNib);
  ui::UIStoryboard::registerScene(kUpdateMobileVerificationStoryboardName, bundle.get(), kAddPhoneScene,
                                  [] { return std::make_shared<UpdateAddMobileNumberViewController>(); });
  ui::UIStoryboard::registerScene(kUpdateEmailVerificationStoryboardName, bundle.get(), kAddEmailScene,
                                  [] { return std::make_shared<UpdateAddEmailViewController>(); });
}

}  // namespace talvex
