#include "TalvexFramework/steps/contact_credentials/mobile_verification/add_mobile_number_view_controller.h"

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/appearance/theme_fonts.h"
#include "TalvexFramework/core/bundle/storyboards.h"
#include "TalvexFramework/core/helpers/overloaded.h"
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
using contact_steps::outlet;

AddMobileNumberViewController::AddMobileNumberViewController()
    : screenViewModel_(std::make_shared<AddMobileNumberViewModel>(
          AppConfigurationsViewModel::shared(),
          DIContainer::shared().resolve<GetCountriesUseCase>("GetCountriesUseCase"),
          DIContainer::shared().resolve<AddPhoneNumberUseCase>("AddPhoneNumberUseCase"),
          DIContainer::shared().resolve<SendPhoneOtpUseCase>("SendPhoneOtpUseCase"))),
      countryBox_({
          .busy = [this] { return screenViewModel_->isRequestInFlight(); },
          .lookUp = [this] { screenViewModel_->getCountries(); },
          .countryChanged =
              [this](const CountryModel& country) { input_.send(AddMobileNumberInput::CountryChanged{country}); },
          .exit = [this] { finishWithFailure(UnExpectedError("unExpectedError"), sharedAs<ui::UIViewController>()); },
      }) {}

void AddMobileNumberViewController::loadView() {
  const auto [root, scroll] = contact_steps::makeFormRoot();
  const auto width = root->frame().size.width;
  auto back = outlet<ui::UIButton>("backImageButton", ui::UIButtonType::system, ui::CGRect{16, 50, 44, 44});
  // The country box: icon, "+code", arrow and a line under it.
  auto box = outlet<ui::UIView>("countryPickerView", ui::CGRect{24, 140, width - 48, 50});
  auto icon = outlet<ui::UIImageView>("codeIconImageView", ui::CGRect{0, 13, 24, 24});
  auto code = outlet<ui::UILabel>("countryCodeLbl", ui::CGRect{32, 10, width - 120, 30});
  code->isUserInteractionEnabled = false;
  auto arrow = outlet<ui::UIImageView>("dropdownArrowImage", ui::CGRect{width - 80, 17, 16, 16});
  auto line = outlet<ui::UIView>("dropdownSeperatorLine", ui::CGRect{0, 49, width - 48, 1});
  for (const std::shared_ptr<ui::UIView>& view :
       std::initializer_list<std::shared_ptr<ui::UIView>>{icon, code, arrow, line}) {
    view->isUserInteractionEnabled = false;
    box->addSubview(view);
  }
  auto field = CustomTextField::make({24, 230, width - 48, 50});
  field->accessibilityIdentifier = "phoneNumberTF";
  auto content = outlet<ui::UILabel>("sendPhoneOtpContentLbl", ui::CGRect{24, 310, width - 48, 60});
  content->numberOfLines = 0;
  auto submit = outlet<CustomButton>("submitButton", ui::CGRect{24, 700, width - 48, 48});
  addSubviews(*scroll, {back, box, field, content, submit});
  // The picker rises from the bottom edge, over the form, with its done button on top.
  pickerContainer_ = std::make_shared<ui::UIView>(ui::CGRect{0, root->frame().size.height, width, 0});
  pickerContainer_->clipsToBounds = true;
  pickerContainer_->backgroundColor = ui::UIColor::white();
  auto done = outlet<ui::UIButton>("pickerViewDoneButton", ui::UIButtonType::system, ui::CGRect{width - 96, 0, 80, 36});
  auto picker =
      outlet<ui::UIPickerView>("countryPicker", ui::CGRect{0, 36, width, CountryPickerBox::kPickerHeight - 36});
  pickerContainer_->addSubview(picker);
  pickerContainer_->addSubview(done);
  root->addSubview(pickerContainer_);
  auto height = pickerContainer_->heightAnchor().constraint(0.0);
  ui::NSLayoutConstraint::activate({height});
  scrollView = scroll;
  backImageButton = back;
  countryPickerView = box;
  codeIconImageView = icon;
  countryCodeLbl = code;
  dropdownArrowImage = arrow;
  dropdownSeperatorLine = line;
  phoneNumberTF = field;
  sendPhoneOtpContentLbl = content;
  submitButton = submit;
  pickerViewDoneButton = done;
  countryPicker = picker;
  pickerViewHeightConstraint = height;
  setView(root);
}

void AddMobileNumberViewController::viewDidLoad() {
  viewModel = screenViewModel_;
  countryBox_.attach(CountryPickerBox::Parts::of(*this, pickerContainer_));
  BaseViewController::viewDidLoad();
  screenViewModel_->getCountries();
  setupUI();
  if (auto scroll = scrollView.lock()) keyboardTokens_ = contact_steps::observeKeyboard(scroll, 30);
}

void AddMobileNumberViewController::setupUI() {
  platform::dispatch::assertOnMainQueue();
  const auto self = sharedAs<AddMobileNumberViewController>();
  countryBox_.setUp(self);
  auto back = backImageButton.lock();
  back->setImage(backChevronImage(), ui::UIControlState::normal);
  back->setTintColor(primaryColor());
  back->setHidden(!isAddAnotherPhone);
  back->addTarget(self, &AddMobileNumberViewController::backButtonAction, ui::touchUpInside);
  auto submit = submitButton.lock();
  submit->setTitle(texts::confirmAndContinue(), ui::UIControlState::normal);
  submit->addTarget(self, &AddMobileNumberViewController::submitButtonAction, ui::touchUpInside);
  auto field = phoneNumberTF.lock();
  field->placeholder = texts::typeYourPhoneNumber();
  field->font = contact_steps::fontOrSystem(regularFont(), 15);
  // The host application's own "mobileIcon", when it has one.
  field->setImage(platform::graphics::UIImage::named("mobileIcon", nullptr));
  sendPhoneOtpContentLbl.lock()->text = texts::sendPhoneOtpContent();
  contact_steps::attachDismissKeyboard(self);
}

void AddMobileNumberViewController::bind() {
  bindError();
  bindLoading();
  bindOutputs(*this, screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables),
              [](const std::shared_ptr<AddMobileNumberViewController>& self,
                 const AddMobileNumberViewModel::Output& output) { self->handle(output); });
}

void AddMobileNumberViewController::handle(const AddMobileNumberViewModel::Output& output) {
  platform::dispatch::assertOnMainQueue();
  std::visit(Overloaded{
                 [this](const AddMobileNumberOutput::CountriesFetched& fetched) {
                   countryBox_.countriesFetched(fetched.countriesList, screenViewModel_->phoneValidator());
                 },
                 [this](const AddMobileNumberOutput::PhoneSubmitted&) { pushCodeScreen(); },
                 [this](const AddMobileNumberOutput::CountriesFailed&) { countryBox_.countriesFailed(); },
                 [this](const AddMobileNumberOutput::CountriesUnusable&) { countryBox_.countriesUnusable(*this); },
             },
             output);
}

int AddMobileNumberViewController::numberOfComponents(ui::UIPickerView&) { return 1; }

int AddMobileNumberViewController::numberOfRowsInComponent(ui::UIPickerView&, int) { return countryBox_.rowCount(); }

std::optional<ui::NSAttributedString> AddMobileNumberViewController::attributedTitleForRow(ui::UIPickerView&, int row,
                                                                                           int) {
  return countryBox_.title(row);
}

void AddMobileNumberViewController::didSelectRow(ui::UIPickerView& pickerView, int row, int) {
  countryBox_.select(pickerView, row);
}

void AddMobileNumberViewController::openCountryPicker() { countryBox_.toggle(*this); }

void AddMobileNumberViewController::submitButtonAction() {
  platform::dispatch::assertOnMainQueue();
  if (screenViewModel_->isRequestInFlight()) return;
  std::weak_ptr<AddMobileNumberViewController> weak = sharedAs<AddMobileNumberViewController>();
  contact_steps::confirmEntry(*this, phoneNumberTF.lock(), *screenViewModel_->phoneValidator(),
                              texts::phoneOtpContentConfirmationMessage(), [weak] {
                                if (auto self = weak.lock()) self->input_.send(AddMobileNumberInput::PhoneSubmitted{});
                              });
}

void AddMobileNumberViewController::pushCodeScreen() {
  auto code = std::dynamic_pointer_cast<MobileOtpVerificationViewController>(
      mobileVerificationStoryboard()->instantiateViewController("MobileOtpVerificationViewController"));
  if (!code) return;
  const auto& country = screenViewModel_->selectedCountry();
  code->countryCode = country ? country->code.value_or("") : std::string();
  code->phoneNumber = screenViewModel_->phoneValidator()->text();
  code->isAddAnotherPhone = isAddAnotherPhone;
  contact_steps::pushAfterRunningTransition(sharedAs<platform::ui::UIViewController>(), code);
}

void AddMobileNumberViewController::backButtonAction() {
  if (screenViewModel_->isRequestInFlight()) return;
  if (auto navigation = navigationController()) navigation->popViewController(false);
}

}  // namespace talvex
