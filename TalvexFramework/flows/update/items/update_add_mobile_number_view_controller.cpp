#include "TalvexFramework/flows/update/items/update_add_mobile_number_view_controller.h"

#include "TalvexFramework/core/appearance/theme_fonts.h"
#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/bundle/storyboards.h"
#include "TalvexFramework/core/fatal_error.h"
#include "TalvexFramework/core/helpers/overloaded.h"
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/flows/update/items/internal/update_add_contact_form.h"
#include "TalvexFramework/flows/update/items/update_contact_otp_view_controllers.h"
#include "TalvexFramework/flows/update/items/update_phone_use_cases.h"
#include "TalvexFramework/flows/update/update_feature_steps_view_controller.h"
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
using contact_steps::outlet;

namespace {

constexpr const char* kAddPhoneScene = "UpdateAddMobileNumberViewController";
// The nib that holds the storyboard scene's views.
const std::string kAddPhoneNib = std::string(kUpdateMobileVerificationStoryboardName) + "." + kAddPhoneScene;

std::vector<std::shared_ptr<ui::UIView>> addPhoneNib(ui::UIResponder* owner, const ui::NSCoder& coder) {
  const auto screen = ui::UIScreen::bounds();
  const auto width = screen.size.width;
  // The country box: icon, "+code", arrow and a line under it.
  auto box = outlet<ui::UIView>("countryPickerView", ui::CGRect{24, 140, width - 48, 50});
  auto icon = outlet<ui::UIImageView>("codeIconImageView", ui::CGRect{0, 13, 24, 24});
  icon->image = platform::graphics::UIImage::named("mobileIcon", frameworkBundle().get());
  auto code = outlet<ui::UILabel>("countryCodeLbl", ui::CGRect{32, 10, width - 120, 30});
  auto arrow = outlet<ui::UIImageView>("dropdownArrowImage", ui::CGRect{width - 80, 17, 16, 16});
  auto line = outlet<ui::UIView>("dropdownSeperatorLine", ui::CGRect{0, 49, width - 48, 1});
  for (const std::shared_ptr<ui::UIView>& view :
       std::initializer_list<std::shared_ptr<ui::UIView>>{icon, code, arrow, line}) {
    view->isUserInteractionEnabled = false;
    box->addSubview(view);
  }
  const auto form = update_add_contact::makeForm(coder, {.fieldName = "phoneNumberTF",
                                                         .contentName = "sendPhoneOtpContentLbl",
                                                         .skipName = "exitButton",
                                                         .fieldTop = 230,
                                                         .aboveField = {box}});
  // The picker rises from the bottom edge, over the form, with its done button on top.
  auto container = std::make_shared<ui::UIView>(ui::CGRect{0, screen.size.height, width, 0});
  container->clipsToBounds = true;
  container->backgroundColor = ui::UIColor::white();
  auto done = outlet<ui::UIButton>("pickerViewDoneButton", ui::UIButtonType::system, ui::CGRect{width - 96, 0, 80, 36});
  auto picker = outlet<ui::UIPickerView>("countryPicker", ui::CGRect{0, 36, width, 164});
  container->addSubview(picker);
  container->addSubview(done);
  form.root->addSubview(container);
  auto height = container->heightAnchor().constraint(0.0);
  ui::NSLayoutConstraint::activate({height});
  if (auto* shown = dynamic_cast<UpdateAddMobileNumberViewController*>(owner)) {
    shown->scrollView = form.scroll;
    shown->backImageButton = form.back;
    shown->countryPickerView = box;
    shown->codeIconImageView = icon;
    shown->countryCodeLbl = code;
    shown->dropdownArrowImage = arrow;
    shown->dropdownSeperatorLine = line;
    shown->phoneNumberTF = form.field;
    shown->sendPhoneOtpContentLbl = form.content;
    shown->submitButton = form.submit;
    shown->exitButton = form.skip;
    shown->pickerViewDoneButton = done;
    shown->countryPicker = picker;
    shown->pickerViewHeightConstraint = height;
    form.submit->addTarget(shown->sharedAs<UpdateAddMobileNumberViewController>(),
                           &UpdateAddMobileNumberViewController::submitButtonAction, ui::touchUpInside);
  }
  return {form.root, container};
}

}  // namespace

UpdateAddMobileNumberViewController::UpdateAddMobileNumberViewController()
    : screenViewModel_([] {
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

void UpdateAddMobileNumberViewController::loadView() {
  const auto views = ui::loadNibNamed(kAddPhoneNib, frameworkBundle().get(), this);
  if (views.size() < 2 || !views.front()) fatalError(kAddPhoneNib + ": the scene has no view");
  pickerContainer_ = views[1];
  setView(views.front());
}

void UpdateAddMobileNumberViewController::viewDidLoad() {
  viewModel = screenViewModel_;
  countryBox_.attach(CountryPickerBox::Parts::of(*this, pickerContainer_));
  BaseViewController::viewDidLoad();
  screenViewModel_->getCountries();
  setupUI();
  if (auto scroll = scrollView.lock()) keyboardTokens_ = contact_steps::observeKeyboard(scroll, 30);
}

void UpdateAddMobileNumberViewController::setupUI() {
  platform::dispatch::assertOnMainQueue();
  const auto self = sharedAs<UpdateAddMobileNumberViewController>();
  countryBox_.setUp(self);
  auto back = backImageButton.lock();
  update_add_contact::setUpHiddenBackButton(*back);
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

void UpdateAddMobileNumberViewController::bind() {
  bindError();
  bindLoading();
  bindOutputs(*this, screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables),
              [](const std::shared_ptr<UpdateAddMobileNumberViewController>& self,
                 const UpdateAddMobileNumberViewModel::Output& output) { self->handle(output); });
}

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

void UpdateAddMobileNumberViewController::submitButtonAction() {
  platform::dispatch::assertOnMainQueue();
  if (screenViewModel_->isRequestInFlight()) return;
  const auto& validator = screenViewModel_->phoneValidator();
  std::weak_ptr<UpdateAddMobileNumberViewController> weak = sharedAs<UpdateAddMobileNumberViewController>();
  update_add_contact::confirmValue(*this, validator->isValid(), phoneNumberTF,
                                   texts::phoneOtpContentConfirmationMessage(), validator->text(), [weak] {
                                     if (auto self = weak.lock())
                                       self->input_.send(UpdateAddMobileNumberInput::PhoneSubmitted{});
                                   });
}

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

void UpdateAddMobileNumberViewController::skipButtonAction() {
  if (screenViewModel_->isRequestInFlight()) return;
  popToUpdateFeatureSteps(*this);
}

void UpdateAddMobileNumberViewController::backButtonAction() {
  if (auto navigation = navigationController()) navigation->popViewController(false);
}

void registerUpdateAddMobileNumberScene() {
  const auto bundle = frameworkBundle();
  if (!bundle) return;
  ui::UINib::registerNib(kAddPhoneNib, bundle.get(), addPhoneNib);
  ui::UIStoryboard::registerScene(kUpdateMobileVerificationStoryboardName, bundle.get(), kAddPhoneScene,
                                  [] { return std::make_shared<UpdateAddMobileNumberViewController>(); });
}

}  // namespace talvex
