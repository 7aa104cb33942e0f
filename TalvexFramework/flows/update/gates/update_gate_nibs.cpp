// The gates' nibs, the hub's storyboard scene, and the choice of gate by verification method.
#include <initializer_list>

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/bundle/storyboards.h"
#include "TalvexFramework/flows/update/gates/face_update_authentication_view_controller.h"
#include "TalvexFramework/flows/update/gates/otp_update_authentication_view_controller.h"
#include "TalvexFramework/flows/update/gates/password_update_authentication_view_controller.h"
#include "TalvexFramework/flows/update/gates/security_question_update_authentication_view_controller.h"
#include "TalvexFramework/flows/update/gates/update_gate.h"
#include "TalvexFramework/flows/update/update_feature_steps_view_controller.h"
#include "TalvexFramework/uikit/controls/countdown/seconds_loading_view.h"
#include "TalvexFramework/uikit/controls/talvex_buttons.h"
#include "TalvexFramework/uikit/controls/talvex_ui_label.h"
#include "TalvexFramework/uikit/controls/text_field/talvex_text_field.h"
#include "platform/graphics/image.h"
#include "platform/ui/nib.h"
#include "platform/ui/screen.h"
#include "platform/ui/storyboard.h"

namespace talvex {

namespace ui = platform::ui;

namespace {

using Views = std::vector<std::shared_ptr<ui::UIView>>;

template <class T>
std::shared_ptr<T> identified(std::shared_ptr<T> view, const char* identifier, ui::CGRect frame) {
  view->accessibilityIdentifier = identifier;
  view->setFrame(frame);
  return view;
}

double width() { return ui::UIScreen::bounds().size.width; }

// The screen's view inside a full-screen scroll view, which the keyboard scrolls.
std::pair<std::shared_ptr<ui::UIView>, std::shared_ptr<ui::UIScrollView>> rootWithScroll() {
  auto root = std::make_shared<ui::UIView>(ui::UIScreen::bounds());
  root->accessibilityIdentifier = "view";
  auto scroll = identified(std::make_shared<ui::UIScrollView>(), "scrollView", ui::UIScreen::bounds());
  root->addSubview(scroll);
  return {root, scroll};
}

std::shared_ptr<TalvexUILabel> label(const ui::NSCoder& coder, const char* identifier, ui::CGRect frame,
                                     double fontSize = 15) {
  auto view = std::make_shared<TalvexUILabel>(coder, ui::UIFont::systemFont(fontSize));
  view->numberOfLines = 0;
  return identified(view, identifier, frame);
}

std::shared_ptr<TalvexCustomButton> button(const ui::NSCoder& coder, const char* identifier, double y) {
  return identified(std::make_shared<TalvexCustomButton>(coder), identifier, {24, y, width() - 48, 48});
}

void addAll(ui::UIView& parent, std::initializer_list<std::shared_ptr<ui::UIView>> views) {
  for (const auto& view : views) parent.addSubview(view);
}

Views passwordNib(ui::UIResponder* owner, const ui::NSCoder& coder) {
  auto [root, scroll] = rootWithScroll();
  auto text = label(coder, "createPasswordLbl", {24, 140, width() - 48, 48}, 17);
  auto field = identified(TalvexTextField::make(coder), "passwordTF", {24, 220, width() - 48, 48});
  field->isSecureTextEntry = true;
  auto eye = identified(
      std::make_shared<ui::UIImageView>(platform::graphics::UIImage::named("hideEyeIcon", frameworkBundle().get())),
      "passowrdEyeImage", {width() - 60, 232, 24, 24});
  eye->isUserInteractionEnabled = true;
  auto submit = button(coder, "submitButton", 320);
  addAll(*scroll, {text, field, eye, submit});
  if (auto* screen = dynamic_cast<PasswordUpdateAuthenticationViewController*>(owner)) {
    screen->createPasswordLbl = text;
    screen->passwordTF = field;
    screen->passowrdEyeImage = eye;
    screen->submitButton = submit;
    screen->scrollView = scroll;
  }
  return {root};
}

template <const char* AddressName>
Views otpNib(ui::UIResponder* owner, const ui::NSCoder& coder) {
  auto [root, scroll] = rootWithScroll();
  auto sent = label(coder, "messageSentLbl", {24, 120, width() - 48, 32});
  auto address = label(coder, AddressName, {24, 152, width() - 48, 32});
  auto container = identified(std::make_shared<ui::UIView>(), "otpViewContainer", {0, 190, width(), 90});
  auto seconds =
      identified(SecondsLoadingView::make({0, 0, 40, 40}), "secondsLoadingView", {width() / 2 - 50, 300, 40, 40});
  auto unit = label(coder, "secondsTxtLbl", {width() / 2 - 4, 308, 80, 24}, 14);
  auto notReceived = label(coder, "otpNotReceivedLbl", {24, 356, width() - 48, 40}, 14);
  auto resend = identified(std::make_shared<TalvexWhiteButton>(coder), "resendButton", {24, 400, width() - 48, 40});
  auto submit = button(coder, "submitButton", 470);
  auto leave = identified(std::make_shared<TalvexWhiteButton>(coder), "exitButton", {24, 530, width() - 48, 40});
  addAll(*scroll, {sent, address, container, seconds, unit, notReceived, resend, submit, leave});
  if (auto* screen = dynamic_cast<OtpUpdateAuthenticationViewController*>(owner)) {
    screen->messageSentLbl = sent;
    screen->addressLabel = address;
    screen->otpViewContainer = container;
    screen->secondsLoadingView = seconds;
    screen->secondsTxtLbl = unit;
    screen->otpNotReceivedLbl = notReceived;
    screen->resendButton = resend;
    screen->submitButton = submit;
    screen->exitButton = leave;
    screen->scrollView = scroll;
  }
  return {root};
}

constexpr char kUserEmailLbl[] = "userEmailLbl";
constexpr char kUserPhoneLbl[] = "userPhoneLbl";

Views securityQuestionNib(ui::UIResponder* owner, const ui::NSCoder& coder) {
  auto [root, scroll] = rootWithScroll();
  auto content = label(coder, "securityQuestionsContentLbl", {24, 120, width() - 48, 60}, 14);
  auto question = identified(TalvexTextField::make(coder), "questionsTF", {24, 200, width() - 48, 48});
  auto answer = identified(TalvexTextField::make(coder), "answerTF", {24, 290, width() - 48, 48});
  auto submit = button(coder, "submitButton", 390);
  auto skip = identified(std::make_shared<TalvexWhiteButton>(coder), "skipButton", {24, 450, width() - 48, 40});
  addAll(*scroll, {content, question, answer, submit, skip});
  if (auto* screen = dynamic_cast<SecurityQuestionUpdateAuthenticationViewController*>(owner)) {
    screen->securityQuestionsContentLbl = content;
    screen->questionsTF = question;
    screen->answerTF = answer;
    screen->submitButton = submit;
    screen->skipButton = skip;
    screen->scrollView = scroll;
  }
  return {root};
}

Views faceNib(ui::UIResponder* owner, const ui::NSCoder& coder) {
  auto root = std::make_shared<ui::UIView>(ui::UIScreen::bounds());
  root->accessibilityIdentifier = "view";
  auto text = label(coder, "textLbl", {24, 160, width() - 48, 80});
  auto start = button(coder, "startButton", 320);
  addAll(*root, {text, start});
  if (auto* screen = dynamic_cast<FaceUpdateAuthenticationViewController*>(owner)) {
    screen->textLbl = text;
    screen->startButton = start;
  }
  return {root};
}

// The hub's scene: the decorative image, the heading, the list, retry and exit.
Views hubScene(ui::UIResponder* owner, const ui::NSCoder& coder) {
  const auto screen = ui::UIScreen::bounds();
  auto root = std::make_shared<ui::UIView>(screen);
  root->accessibilityIdentifier = "view";
  auto picture = identified(std::make_shared<ui::UIImageView>(
                                platform::graphics::UIImage::named("updateStepsImage", frameworkBundle().get())),
                            "imageV", {width() / 2 - 60, 60, 120, 120});
  auto heading = label(coder, "textLbl", {24, 196, width() - 48, 40});
  auto table = identified(std::make_shared<ui::UITableView>(), "stepsTableView",
                          {16, 244, width() - 32, screen.size.height - 260});
  auto retry = button(coder, "retryButton", screen.size.height - 128);
  auto leave = identified(std::make_shared<TalvexWhiteButton>(coder), "exitButton",
                          {24, screen.size.height - 72, width() - 48, 48});
  addAll(*root, {picture, heading, table, retry, leave});
  if (auto* hub = dynamic_cast<UpdateFeatureStepsViewController*>(owner)) {
    hub->imageV = picture;
    hub->textLbl = heading;
    hub->stepsTableView = table;
    hub->retryButton = retry;
    hub->exitButton = leave;
  }
  return {root};
}

Views silentCheckNib(ui::UIResponder*, const ui::NSCoder&) {
  auto root = std::make_shared<ui::UIView>(ui::UIScreen::bounds());
  root->accessibilityIdentifier = "view";
  return {root};
}

void registerOnce(const char* name, const platform::foundation::Bundle* bundle, ui::UINib::ArchiveFactory factory) {
  if (!ui::UINib::exists(name, bundle)) ui::UINib::registerNib(name, bundle, std::move(factory));
}

template <class Gate>
std::shared_ptr<UpdateGateViewController> gate(const char* name) {
  return std::make_shared<Gate>(std::string(name), frameworkBundle());
}

}  // namespace

void registerUpdateGateNibs() {
  auto bundle = frameworkBundle();
  if (!bundle) return;
  registerOnce("PasswordUpdateAuthenticationViewController", bundle.get(), passwordNib);
  registerOnce("EmailUpdateAuthenticationViewController", bundle.get(), otpNib<kUserEmailLbl>);
  registerOnce("PhoneUpdateAuthenticationViewController", bundle.get(), otpNib<kUserPhoneLbl>);
  registerOnce("SecurityQuestionUpdateAuthenticationViewController", bundle.get(), securityQuestionNib);
  registerOnce("SameUDIDUpdateAuthenticationViewController", bundle.get(), silentCheckNib);
  registerOnce("FaceUpdateAuthenticationViewController", bundle.get(), faceNib);
  registerOnce(kUpdateFeatureStepsSceneNib, bundle.get(), hubScene);
  ui::UIStoryboard::registerScene(kUpdateFeatureStepsStoryboardName, bundle.get(), "UpdateFeatureStepsViewController",
                                  [] { return std::make_shared<UpdateFeatureStepsViewController>(); });
}

std::shared_ptr<UpdateGateViewController> makeUpdateGate(UpdateAuthenticationType method, TalvexUpdateTypes step) {
  registerUpdateGateNibs();
  std::shared_ptr<UpdateGateViewController> screen;
  switch (method) {
    case UpdateAuthenticationType::password:
      screen = gate<PasswordUpdateAuthenticationViewController>("PasswordUpdateAuthenticationViewController");
      break;
    case UpdateAuthenticationType::email:
      screen = gate<EmailUpdateAuthenticationViewController>("EmailUpdateAuthenticationViewController");
      break;
    case UpdateAuthenticationType::securityQuestions:
      screen = gate<SecurityQuestionUpdateAuthenticationViewController>(
          "SecurityQuestionUpdateAuthenticationViewController");
      break;
    case UpdateAuthenticationType::device:
      screen = gate<SameUDIDUpdateAuthenticationViewController>("SameUDIDUpdateAuthenticationViewController");
      break;
    case UpdateAuthenticationType::phone:
      screen = gate<PhoneUpdateAuthenticationViewController>("PhoneUpdateAuthenticationViewController");
      break;
    case UpdateAuthenticationType::faceDetection:
      screen = gate<FaceUpdateAuthenticationViewController>("FaceUpdateAuthenticationViewController");
      break;
  }
  screen->updateStep = step;
  return screen;
}

}  // namespace talvex
