#include "TalvexFramework/flows/authentication_forget/authentication_nibs.h"

#include <initializer_list>

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/flows/authentication_forget/face_authentication_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/otp_authentication_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/password_authentication_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/security_question_authentication_view_controller.h"
#include "TalvexFramework/uikit/controls/talvex_buttons.h"
#include "TalvexFramework/uikit/controls/talvex_ui_label.h"
#include "TalvexFramework/uikit/controls/text_field/talvex_text_field.h"
#include "TalvexFramework/uikit/controls/view_helpers.h"
#include "platform/graphics/image.h"
#include "platform/ui/nib.h"
#include "platform/ui/screen.h"
#include "platform/ui/scroll_view.h"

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

// The scroll view over the whole root that holds a form, so that the form can move up for the
// keyboard.
std::shared_ptr<ui::UIScrollView> formScrollView(ui::UIView& root) {
  auto scroll = identified(std::make_shared<ui::UIScrollView>(), "scrollView", ui::UIScreen::bounds());
  root.addSubview(scroll);
  return scroll;
}

// The instruction, the password field with the eye at its trailing edge, and the button.
Views passwordNib(ui::UIResponder* owner, const ui::NSCoder& coder) {
  auto root = nibRootView();
  auto text = label(coder, "createPasswordLbl", {24, 140, width() - 48, 48}, 17);
  auto field = identified(TalvexTextField::make(coder), "passwordTF", {24, 220, width() - 48, 48});
  field->isSecureTextEntry = true;
  auto eye = identified(
      std::make_shared<ui::UIImageView>(platform::graphics::UIImage::named("hideEyeIcon", frameworkBundle().get())),
      "passowrdEyeImage", {width() - 60, 232, 24, 24});
  eye->isUserInteractionEnabled = true;
  auto submit = button(coder, "submitButton", 320);
  auto scroll = formScrollView(*root);
  addAll(*scroll, {text, field, eye, submit});
  if (auto* screen = dynamic_cast<PasswordAuthenticationViewController*>(owner)) {
    screen->scrollView = scroll;
    screen->createPasswordLbl = text;
    screen->passwordTF = field;
    screen->passowrdEyeImage = eye;
    screen->submitButton = submit;
  }
  return {root};
}

// The sent-code message, the field's container, the countdown with its unit, the resend line and
// the button (shared by the phone and the e-mail screens).
Views otpNib(ui::UIResponder* owner, const ui::NSCoder& coder) {
  auto root = nibRootView();
  auto sent = label(coder, "messageSentLbl", {24, 120, width() - 48, 48});
  auto container = identified(std::make_shared<ui::UIView>(), "otpViewContainer", {0, 190, width(), 90});
  auto seconds =
      identified(SecondsLoadingView::make({0, 0, 40, 40}), "secondsLoadingView", {width() / 2 - 50, 300, 40, 40});
  auto unit = label(coder, "secondsTxtLbl", {width() / 2 - 4, 308, 80, 24}, 14);
  auto notReceived = label(coder, "otpNotReceivedLbl", {24, 356, width() - 48, 40}, 14);
  auto resend = identified(std::make_shared<TalvexWhiteButton>(coder), "resendButton", {24, 400, width() - 48, 40});
  auto submit = button(coder, "submitButton", 470);
  auto scroll = formScrollView(*root);
  addAll(*scroll, {sent, container, seconds, unit, notReceived, resend, submit});
  if (auto* screen = dynamic_cast<OtpAuthenticationViewController*>(owner)) {
    screen->scrollView = scroll;
    screen->messageSentLbl = sent;
    screen->otpViewContainer = container;
    screen->secondsLoadingView = seconds;
    screen->secondsTxtLbl = unit;
    screen->otpNotReceivedLbl = notReceived;
    screen->resendButton = resend;
    screen->submitButton = submit;
  }
  return {root};
}

// The security question's instruction, the read-only question, the answer field and the button.
Views securityQuestionNib(ui::UIResponder* owner, const ui::NSCoder& coder) {
  auto root = nibRootView();
  auto content = label(coder, "securityQuestionsContentLbl", {24, 120, width() - 48, 60}, 14);
  auto question = identified(TalvexTextField::make(coder), "questionsTF", {24, 200, width() - 48, 48});
  auto answer = identified(TalvexTextField::make(coder), "answerTF", {24, 290, width() - 48, 48});
  auto submit = button(coder, "submitButton", 390);
  addAll(*root, {content, question, answer, submit});
  if (auto* screen = dynamic_cast<SecurityQuestionAuthenticationViewController*>(owner)) {
    screen->securityQuestionsContentLbl = content;
    screen->questionsTF = question;
    screen->answerTF = answer;
    screen->submitButton = submit;
  }
  return {root};
}

// The face check's caption and start button, shown as they are.
Views faceNib(ui::UIResponder* owner, const ui::NSCoder& coder) {
  auto root = nibRootView();
  auto text = label(coder, "textLbl", {24, 160, width() - 48, 80});
  auto start = button(coder, "startButton", 320);
  addAll(*root, {text, start});
  if (auto* screen = dynamic_cast<FaceAuthenticationViewController*>(owner)) {
    screen->textLbl = text;
    screen->startButton = start;
  }
  return {root};
}

// A screen whose check runs by itself: nothing but its view.
Views silentCheckNib(ui::UIResponder*, const ui::NSCoder&) { return {nibRootView()}; }

void registerOnce(const char* name, const platform::foundation::Bundle* bundle, ui::UINib::ArchiveFactory factory) {
  if (!ui::UINib::exists(name, bundle)) ui::UINib::registerNib(name, bundle, std::move(factory));
}

}  // namespace

void registerAuthenticationNibs() {
  auto bundle = frameworkBundle();
  if (!bundle) return;
  registerOnce("PasswordAuthenticationViewController", bundle.get(), passwordNib);
  registerOnce("PhoneAuthenticationViewController", bundle.get(), otpNib);
  registerOnce("EmailAuthenticationViewController", bundle.get(), otpNib);
  registerOnce("SecurityQuestionAuthenticationViewController", bundle.get(), securityQuestionNib);
  registerOnce("SameUDIDAuthenticationViewController", bundle.get(), silentCheckNib);
  registerOnce("NationalIDOrPassportExpirationAuthenticationViewController", bundle.get(), silentCheckNib);
  registerOnce("LocationAuthenticationViewController", bundle.get(), silentCheckNib);
  registerOnce("FaceAuthenticationViewController", bundle.get(), faceNib);
}

}  // namespace talvex
