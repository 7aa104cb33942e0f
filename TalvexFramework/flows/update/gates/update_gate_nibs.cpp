// The gates' nibs (the shared check forms with the gates' own views), the hub's storyboard scene,
// and the choice of gate by verification method.
#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/bundle/storyboards.h"
#include "TalvexFramework/flows/checks/internal/check_nibs.h"
#include "TalvexFramework/flows/update/gates/face_update_authentication_view_controller.h"
#include "TalvexFramework/flows/update/gates/otp_update_authentication_view_controller.h"
#include "TalvexFramework/flows/update/gates/password_update_authentication_view_controller.h"
#include "TalvexFramework/flows/update/gates/same_udid_update_authentication_view_controller.h"
#include "TalvexFramework/flows/update/gates/security_question_update_authentication_view_controller.h"
#include "TalvexFramework/flows/update/gates/update_gate.h"
#include "TalvexFramework/flows/update/update_feature_steps_view_controller.h"
#include "TalvexFramework/uikit/controls/view_helpers.h"
#include "platform/graphics/image.h"
#include "platform/ui/image_view.h"
#include "platform/ui/screen.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/storyboard.h"

namespace talvex {

using namespace check_nibs;

namespace {

// The code form with a shorter message, the address the code went to right under it, and exit
// below the button.
template <const char* AddressName>
Views otpNib(ui::UIResponder* owner, const ui::NSCoder& coder) {
  using Gate = OtpUpdateAuthenticationViewController;
  // Each `connect` call hands back the view it was given, and that view is then placed in the
  // form.
  const NibOutlets<Gate> outlets(owner);
  // `width() - 48` leaves 24 on each side. With `width()` at 390, the label is 342 wide, sits at y
  // 152 and is 32 high, the same height as the shortened message.
  auto address = outlets.connect(&Gate::addressLabel, label(coder, AddressName, {24, 152, width() - 48, 32}));
  auto leave = outlets.connect(&Gate::exitButton, whiteButton(coder, "exitButton", 530));
  // The address label goes under the message and exit goes after the button. `codeCheckNib` places
  // both in the shared code form.
  return codeCheckNib(owner, coder, {.messageHeight = 32, .underMessage = {address}, .afterButton = {leave}});
}

// These are named arrays with linkage because a string literal cannot be a template argument. They
// let the e-mail and phone gates share `otpNib` and differ only in the address label's name.
constexpr char kUserEmailLbl[] = "userEmailLbl";
constexpr char kUserPhoneLbl[] = "userPhoneLbl";

// The security-question form with skip below the button.
Views securityQuestionNib(ui::UIResponder* owner, const ui::NSCoder& coder) {
  // The callback gets the built form and adds the skip button to it, so the rest of the
  // security-question layout stays that of the shared check.
  return securityQuestionCheckNib(owner, coder, [&](ui::UIView& form) {
    const NibOutlets<SecurityQuestionUpdateAuthenticationViewController> outlets(owner);
    form.addSubview(outlets.connect(&SecurityQuestionUpdateAuthenticationViewController::skipButton,
                                    whiteButton(coder, "skipButton", 450)));
  });
}

// The hub's scene: the decorative image, the heading, the list, retry and exit.
Views hubScene(ui::UIResponder* owner, const ui::NSCoder& coder) {
  using Hub = UpdateFeatureStepsViewController;
  const NibOutlets<Hub> outlets(owner);
  // The screen bounds are read once and size the list and the bottom buttons. On an 844-high
  // screen the table is 584 high and starts at y 244.
  const auto screen = ui::UIScreen::bounds();
  auto root = nibRootView();
  // An x of `width() / 2 - 60` with a width of 120 centres the image horizontally.
  auto picture =
      outlets.connect(&Hub::imageV, named(std::make_shared<ui::UIImageView>(platform::graphics::UIImage::named(
                                              "updateStepsImage", frameworkBundle().get())),
                                          "imageV", {width() / 2 - 60, 60, 120, 120}));
  auto heading = outlets.connect(&Hub::textLbl, label(coder, "textLbl", {24, 196, width() - 48, 40}));
  auto table = outlets.connect(&Hub::stepsTableView, named(std::make_shared<ui::UITableView>(), "stepsTableView",
                                                           {16, 244, width() - 32, screen.size.height - 260}));
  auto retry = outlets.connect(&Hub::retryButton, button(coder, "retryButton", screen.size.height - 128));
  auto leave = outlets.connect(&Hub::exitButton, whiteButton(coder, "exitButton", screen.size.height - 72, 48));
  addSubviews(*root, {picture, heading, table, retry, leave});
  return {root};
}

// Builds the gate from the nib of the same name in the framework bundle.
template <class Gate>
std::shared_ptr<BaseViewController> gate(const char* name, TalvexUpdateTypes step) {
  auto screen = std::make_shared<Gate>(std::string(name), frameworkBundle());
  // The item is set before the gate is returned, so it is in place before the view loads and the
  // view model copies it.
  screen->updateStep = step;
  return screen;
}

}  // namespace

// `makeUpdateGate` calls this for every gate it builds, and `registerNibOnce` keeps repeat calls
// from registering a nib twice.
void registerUpdateGateNibs() {
  auto bundle = frameworkBundle();
  // Without the framework bundle nothing is registered, but `makeUpdateGate` still goes on to
  // build a gate.
  if (!bundle) return;
  // The password, same-device and face gates use the shared check nibs unchanged. Only the code
  // and security-question gates wrap them with their own views.
  registerNibOnce("PasswordUpdateAuthenticationViewController", bundle.get(), passwordCheckNib);
  registerNibOnce("EmailUpdateAuthenticationViewController", bundle.get(), otpNib<kUserEmailLbl>);
  registerNibOnce("PhoneUpdateAuthenticationViewController", bundle.get(), otpNib<kUserPhoneLbl>);
  registerNibOnce("SecurityQuestionUpdateAuthenticationViewController", bundle.get(), securityQuestionNib);
  registerNibOnce("SameUDIDUpdateAuthenticationViewController", bundle.get(), silentCheckNib);
  registerNibOnce("FaceUpdateAuthenticationViewController", bundle.get(), faceCheckNib);
  // The hub is registered twice: as a nib for its views, and as a storyboard scene whose factory
  // creates a fresh controller each time.
  registerNibOnce(kUpdateFeatureStepsSceneNib, bundle.get(), hubScene);
  ui::UIStoryboard::registerScene(kUpdateFeatureStepsStoryboardName, bundle.get(), "UpdateFeatureStepsViewController",
                                  [] { return std::make_shared<UpdateFeatureStepsViewController>(); });
}

// Each nib name passed below must equal the name registered above. A mismatch leaves the gate with
// no nib to load.
std::shared_ptr<BaseViewController> makeUpdateGate(UpdateAuthenticationType method, TalvexUpdateTypes step) {
  registerUpdateGateNibs();
  switch (method) {
    case UpdateAuthenticationType::password:
      return gate<PasswordUpdateAuthenticationViewController>("PasswordUpdateAuthenticationViewController", step);
    case UpdateAuthenticationType::email:
      return gate<EmailUpdateAuthenticationViewController>("EmailUpdateAuthenticationViewController", step);
    case UpdateAuthenticationType::securityQuestions:
      return gate<SecurityQuestionUpdateAuthenticationViewController>(
          "SecurityQuestionUpdateAuthenticationViewController", step);
    case UpdateAuthenticationType::device:
      return gate<SameUDIDUpdateAuthenticationViewController>("SameUDIDUpdateAuthenticationViewController", step);
    case UpdateAuthenticationType::phone:
      return gate<PhoneUpdateAuthenticationViewController>("PhoneUpdateAuthenticationViewController", step);
    case UpdateAuthenticationType::faceDetection:
      return gate<FaceUpdateAuthenticationViewController>("FaceUpdateAuthenticationViewController", step);
  }
  // Reached only for a `method` value outside the listed cases, for example one cast from an
  // integer. The caller then gets null.
  return nullptr;
}

}  // namespace talvex
