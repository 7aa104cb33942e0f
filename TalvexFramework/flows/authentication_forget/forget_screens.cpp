// The nibs of the forget flow's screens: each names its views after the outlets it fills, so tests
// and the example host find every control by its field name.
#include "TalvexFramework/flows/authentication_forget/forget_screens.h"

#include <functional>
#include <mutex>

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/flows/authentication_forget/forget_device_udid_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/forget_email_code_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/forget_feature_steps_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/forget_location_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/forget_national_id_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/forget_password_check_view_controller.h"
#include "TalvexFramework/flows/credentials/credential_nibs.h"
#include "TalvexFramework/steps/contact_credentials/device_location/device_location_view_controller.h"
#include "TalvexFramework/uikit/base/forget_flow_return.h"
#include "TalvexFramework/uikit/controls/view_helpers.h"
#include "platform/graphics/image.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/nib.h"
#include "platform/ui/screen.h"
#include "platform/ui/scroll_view.h"

namespace talvex {

namespace ui = platform::ui;

namespace {

using Views = std::vector<std::shared_ptr<ui::UIView>>;

// Every frame below is computed from the screen width at the moment the nib is built, and stays
// fixed after that.
ui::CGFloat width() { return ui::UIScreen::bounds().size.width; }

// The image is looked up by name in the framework bundle. Aspect fit keeps its proportions inside
// the given frame.
std::shared_ptr<ui::UIImageView> picture(const char* identifier, const char* image, ui::CGRect frame) {
  auto view = named(std::make_shared<ui::UIImageView>(), identifier, frame);
  view->image = ui::UIImage::named(image, frameworkBundle().get());
  view->contentMode = ui::UIViewContentMode::scaleAspectFit;
  return view;
}

// On a 390-point-wide screen, the image sits at x = 390/2 - 50 = 145 and is 100 wide, so it is
// centred. The label and the exit button span x 24 to 366.
Views stepsNib(ui::UIResponder* owner, const ui::NSCoder& coder) {
  using Screen = ForgetFeatureStepsViewController;
  // connect returns the view it is given, so the same view is stored in the outlet and also added
  // to the root below.
  const NibOutlets<Screen> outlets(owner);
  const auto w = width();
  auto root = nibRootView();
  auto image = outlets.connect(&Screen::imageV, picture("imageV", "forgetImage", {w / 2 - 50, 80, 100, 100}));
  auto text = outlets.connect(
      &Screen::textLbl,
      named(std::make_shared<TalvexUILabel>(coder, ui::UIFont::systemFont(15)), "textLbl", {24, 196, w - 48, 60}));
  // Zero lines lets the text wrap inside its 60-point height instead of being cut to one line.
  text->numberOfLines = 0;
  text->textAlignment = ui::NSTextAlignment::center;
  auto container = outlets.connect(&Screen::collectionViewContainer,
                                   named(std::make_shared<ui::UIView>(), "collectionViewContainer", {0, 264, w, 480}));
  auto exit = outlets.connect(&Screen::exitButton,
                              named(std::make_shared<TalvexCustomButton>(coder), "exitButton", {24, 760, w - 48, 48}));
  addSubviews(*root, {image, text, container, exit});
  return {root};
}

// The layout of the identity and password checks: the back button, the check's picture, the
// check's own views and the submit button "submitBtn"; the screen's outlets and actions connected.
template <class Screen>
Views checkNib(ui::UIResponder* owner, const ui::NSCoder& coder, const char* image, const Views& checkViews,
               const std::function<void(Screen&)>& connectCheckViews) {
  // Shared by the identity and password checks; only the picture name and the check's own views
  // differ.
  const NibOutlets<Screen> outlets(owner);
  const auto w = width();
  auto root = nibRootView();
  // The back button is not an outlet; it is reached only through the action target added below.
  auto back = named(std::make_shared<ui::UIButton>(ui::UIButtonType::system), "backButton", {16, 56, 44, 44});
  back->setTitle("‹", ui::UIControlState::normal);
  root->addSubview(back);
  root->addSubview(picture("imageView", image, {w / 2 - 60, 120, 120, 120}));
  // The check's views are added after the picture and before submit, in the order given, which
  // sets their stacking.
  for (const auto& view : checkViews) root->addSubview(view);
  auto submit = outlets.connect(&Screen::submitBtn,
                                named(std::make_shared<TalvexCustomButton>(coder), "submitBtn", {24, 740, w - 48, 48}));
  root->addSubview(submit);
  // Outlets and actions are wired only when there is an owner; without one, the views are still
  // built and returned, unconnected.
  if (auto* screen = outlets.owner()) {
    // The check-specific outlets are assigned before the targets are added, so the screen has all
    // its views before any action can fire.
    connectCheckViews(*screen);
    // The template keyword is needed because Screen is a dependent type here; addTarget takes the
    // screen as a shared pointer.
    auto self = screen->template sharedAs<Screen>();
    submit->addTarget(self, &Screen::submitButtonAction, ui::touchUpInside);
    back->addTarget(self, &Screen::backButtonAction, ui::touchUpInside);
  }
  return {root};
}

Views nationalIdNib(ui::UIResponder* owner, const ui::NSCoder& coder) {
  // The field is built here so the lambda can capture it by reference. That capture stays valid
  // because checkNib calls the lambda before it returns.
  auto field = named(TalvexTextField::make(coder), "nationalNumberTF", {24, 300, width() - 48, 48});
  return checkNib<NationalIdForgetAuthenticationViewController>(
      owner, coder, "idOrPassportStepImage1", {field},
      [&](NationalIdForgetAuthenticationViewController& screen) { screen.nationalNumberTF = field; });
}

Views passwordCheckNib(ui::UIResponder* owner, const ui::NSCoder& coder) {
  const auto w = width();
  // The field is 96 points narrower than the screen to leave room for the eye icon. At width 390
  // the field ends at 318 and the eye covers 326 to 350.
  auto field = named(CustomTextField::make(coder), "passwordTF", {24, 300, w - 96, 48});
  field->isSecureTextEntry = true;
  auto eye = picture("passowrdEyeImage", "hideEyeIcon", {w - 64, 312, 24, 24});
  // Image views do not take touches by default; enabling interaction lets a tap on the eye reach
  // it.
  eye->isUserInteractionEnabled = true;
  return checkNib<PasswordForgetAuthenticationViewController>(owner, coder, "passwordStepImage1", {field, eye},
                                                              [&](PasswordForgetAuthenticationViewController& screen) {
                                                                screen.passwordTF = field;
                                                                screen.passowrdEyeImage = eye;
                                                              });
}

Views emailCodeNib(ui::UIResponder* owner, const ui::NSCoder& coder) {
  using Screen = EmailForgetAuthenticationViewController;
  const NibOutlets<Screen> outlets(owner);
  const auto w = width();
  auto root = nibRootView();
  // The form's views go into this scroll view rather than into the root, so the whole form can
  // scroll.
  auto scroll = outlets.connect(&Screen::scrollView, formScrollView(*root));
  auto image = picture("imageView", "emailOtpStepImage1", {w / 2 - 60, 80, 120, 120});
  auto sent = outlets.connect(&Screen::messageSentLbl,
                              named(std::make_shared<ui::UILabel>(), "messageSentLbl", {24, 216, w - 48, 24}));
  auto email = outlets.connect(&Screen::userEmailLbl,
                               named(std::make_shared<ui::UILabel>(), "userEmailLbl", {24, 244, w - 120, 24}));
  auto edit = outlets.connect(&Screen::editButton, named(std::make_shared<ui::UIButton>(ui::UIButtonType::system),
                                                         "editButton", {w - 88, 244, 64, 24}));
  edit->setTitle("✎", ui::UIControlState::normal);
  auto container = outlets.connect(&Screen::otpViewContainer,
                                   named(std::make_shared<ui::UIView>(), "otpViewContainer", {0, 290, w, 90}));
  auto notReceived = outlets.connect(
      &Screen::otpNotReceivedLbl, named(std::make_shared<ui::UILabel>(), "otpNotReceivedLbl", {24, 400, w - 150, 40}));
  notReceived->numberOfLines = 0;
  auto seconds = outlets.connect(&Screen::secondsLoadingView,
                                 named(SecondsLoadingView::make(), "secondsLoadingView", {w - 120, 400, 40, 40}));
  auto unit = outlets.connect(&Screen::secondsTxtLbl,
                              named(std::make_shared<ui::UILabel>(), "secondsTxtLbl", {w - 76, 408, 56, 24}));
  auto resend = outlets.connect(&Screen::resendButton, named(std::make_shared<ui::UIButton>(ui::UIButtonType::system),
                                                             "resendButton", {24, 452, 120, 32}));
  auto submit = outlets.connect(&Screen::submitButton,
                                named(std::make_shared<CustomButton>(coder), "submitButton", {24, 688, w - 48, 48}));
  auto exit = outlets.connect(&Screen::exitButton,
                              named(std::make_shared<TalvexWhiteButton>(coder), "exitButton", {24, 748, w - 48, 48}));
  // Every view, including both buttons at the bottom, is placed inside the scroll view.
  addSubviews(*scroll, {image, sent, email, edit, container, notReceived, seconds, unit, resend, submit, exit});
  if (auto* screen = outlets.owner()) {
    // Only the edit button's action is wired in this nib.
    edit->addTarget(screen->sharedAs<Screen>(), &Screen::editButtonAction, ui::touchUpInside);
  }
  return {root};
}

}  // namespace

void registerForgetScreens() {
  static std::once_flag once;
  // call_once runs the registration a single time even under concurrent first calls.
  std::call_once(once, [] {
    auto bundle = frameworkBundle();
    // With no bundle the lambda still returns normally, so the once flag is spent and later calls
    // never retry.
    if (!bundle) return;
    ui::UINib::registerNib("ForgetFeatureStepsViewController", bundle.get(), stepsNib);
    ui::UINib::registerNib("NationalIdForgetAuthenticationViewController", bundle.get(), nationalIdNib);
    ui::UINib::registerNib("PasswordForgetAuthenticationViewController", bundle.get(), passwordCheckNib);
    ui::UINib::registerNib("EmailForgetAuthenticationViewController", bundle.get(), emailCodeNib);
    // The new password and new device screens reuse the shared credential layouts under these nib
    // names.
    registerNewPasswordNib("ForgetPasswordViewController");
    registerNewDeviceNib("ForgetDeviceUDIDViewController", ui::UIViewContentMode::scaleAspectFit);
    // The new location is laid out as the onboarding location step.
    registerDeviceLocationNib("ForgetDeviceLocationViewController");
  });
}

std::shared_ptr<BaseViewController> forgetViewController(TalvexForgetTypes kind) {
  auto bundle = frameworkBundle();
  switch (kind) {
    case TalvexForgetTypes::device:
      // The screen is built only if its nib was registered; otherwise the caller gets nullptr.
      if (!ui::UINib::exists("ForgetDeviceUDIDViewController", bundle.get())) return nullptr;
      return std::make_shared<ForgetDeviceUDIDViewController>(std::string("ForgetDeviceUDIDViewController"), bundle);
    case TalvexForgetTypes::location:
      if (!ui::UINib::exists("ForgetDeviceLocationViewController", bundle.get())) return nullptr;
      return std::make_shared<ForgetDeviceLocationViewController>(std::string("ForgetDeviceLocationViewController"),
                                                                  bundle);
    // These kinds have no follow-up screen after the password check.
    case TalvexForgetTypes::phone:
    case TalvexForgetTypes::email:
    case TalvexForgetTypes::password:
      return nullptr;
  }
  // Reached only for a value outside the listed enumerators.
  return nullptr;
}

void returnToForgetSteps(BaseViewController& screen) {
  // Without a navigation controller there is nothing to pop, and the call returns silently.
  auto navigation = screen.navigationController();
  if (!navigation) return;
  // The first ForgetFlowReturnScreen in viewControllers() order is the target; if none is on the
  // stack, nothing happens.
  for (const auto& shown : navigation->viewControllers()) {
    if (std::dynamic_pointer_cast<ForgetFlowReturnScreen>(shown)) {
      navigation->popToViewController(shown, true);
      return;
    }
  }
}

}  // namespace talvex
