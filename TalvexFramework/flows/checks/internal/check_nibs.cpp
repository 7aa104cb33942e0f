#include "TalvexFramework/flows/checks/internal/check_nibs.h"

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/flows/checks/code_check_view_controller.h"
#include "TalvexFramework/flows/checks/face_check_view_controller.h"
#include "TalvexFramework/flows/checks/password_check_view_controller.h"
#include "TalvexFramework/flows/checks/security_question_check_view_controller.h"
#include "TalvexFramework/uikit/controls/text_field/talvex_text_field.h"
#include "TalvexFramework/uikit/controls/view_helpers.h"
#include "platform/graphics/image.h"
#include "platform/ui/image_view.h"
#include "platform/ui/screen.h"
#include "platform/ui/scroll_view.h"

namespace talvex::check_nibs {

namespace {

// The scroll view over the whole root that holds a form, so that the form can move up for the
// keyboard.
std::shared_ptr<ui::UIScrollView> formScrollView(ui::UIView& root) {
  auto scroll = identified(std::make_shared<ui::UIScrollView>(), "scrollView", ui::UIScreen::bounds());
  root.addSubview(scroll);
  return scroll;
}

}  // namespace

double width() { return ui::UIScreen::bounds().size.width; }

std::shared_ptr<TalvexUILabel> label(const ui::NSCoder& coder, const char* identifier, ui::CGRect frame,
                                     double fontSize) {
  auto view = std::make_shared<TalvexUILabel>(coder, ui::UIFont::systemFont(fontSize));
  view->numberOfLines = 0;
  return identified(view, identifier, frame);
}

std::shared_ptr<TalvexCustomButton> button(const ui::NSCoder& coder, const char* identifier, double y) {
  return identified(std::make_shared<TalvexCustomButton>(coder), identifier, {24, y, width() - 48, 48});
}

std::shared_ptr<TalvexWhiteButton> whiteButton(const ui::NSCoder& coder, const char* identifier, double y,
                                               double height) {
  return identified(std::make_shared<TalvexWhiteButton>(coder), identifier, {24, y, width() - 48, height});
}

void addAll(ui::UIView& parent, std::initializer_list<std::shared_ptr<ui::UIView>> views) {
  for (const auto& view : views) parent.addSubview(view);
}

void registerCheckNib(const char* name, const platform::foundation::Bundle* bundle, ui::UINib::ArchiveFactory factory) {
  if (!ui::UINib::exists(name, bundle)) ui::UINib::registerNib(name, bundle, std::move(factory));
}

Views passwordCheckNib(ui::UIResponder* owner, const ui::NSCoder& coder) {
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
  if (auto* screen = dynamic_cast<PasswordCheckViewController*>(owner)) {
    screen->scrollView = scroll;
    screen->createPasswordLbl = text;
    screen->passwordTF = field;
    screen->passowrdEyeImage = eye;
    screen->submitButton = submit;
  }
  return {root};
}

Views codeCheckNib(ui::UIResponder* owner, const ui::NSCoder& coder, const More& more) {
  auto root = nibRootView();
  auto sent = label(coder, "messageSentLbl", {24, 120, width() - 48, 32});
  auto container = identified(std::make_shared<ui::UIView>(), "otpViewContainer", {0, 190, width(), 90});
  auto seconds =
      identified(SecondsLoadingView::make({0, 0, 40, 40}), "secondsLoadingView", {width() / 2 - 50, 300, 40, 40});
  auto unit = label(coder, "secondsTxtLbl", {width() / 2 - 4, 308, 80, 24}, 14);
  auto notReceived = label(coder, "otpNotReceivedLbl", {24, 356, width() - 48, 40}, 14);
  auto resend = whiteButton(coder, "resendButton", 400);
  auto submit = button(coder, "submitButton", 470);
  auto scroll = formScrollView(*root);
  addAll(*scroll, {sent, container, seconds, unit, notReceived, resend, submit});
  if (auto* screen = dynamic_cast<CodeCheckViewController*>(owner)) {
    screen->scrollView = scroll;
    screen->messageSentLbl = sent;
    screen->otpViewContainer = container;
    screen->secondsLoadingView = seconds;
    screen->secondsTxtLbl = unit;
    screen->otpNotReceivedLbl = notReceived;
    screen->resendButton = resend;
    screen->submitButton = submit;
    screen->scrollView = scroll;
  }
  if (more) more(*scroll);
  return {root};
}

Views securityQuestionCheckNib(ui::UIResponder* owner, const ui::NSCoder& coder, const More& more) {
  auto root = nibRootView();
  auto content = label(coder, "securityQuestionsContentLbl", {24, 120, width() - 48, 60}, 14);
  auto question = identified(TalvexTextField::make(coder), "questionsTF", {24, 200, width() - 48, 48});
  auto answer = identified(TalvexTextField::make(coder), "answerTF", {24, 290, width() - 48, 48});
  auto submit = button(coder, "submitButton", 390);
  auto scroll = formScrollView(*root);
  addAll(*scroll, {content, question, answer, submit});
  if (auto* screen = dynamic_cast<SecurityQuestionCheckViewController*>(owner)) {
    screen->securityQuestionsContentLbl = content;
    screen->questionsTF = question;
    screen->answerTF = answer;
    screen->submitButton = submit;
    screen->scrollView = scroll;
  }
  if (more) more(*scroll);
  return {root};
}

Views faceCheckNib(ui::UIResponder* owner, const ui::NSCoder& coder) {
  auto root = nibRootView();
  auto text = label(coder, "textLbl", {24, 160, width() - 48, 80});
  auto start = button(coder, "startButton", 320);
  addAll(*root, {text, start});
  if (auto* screen = dynamic_cast<FaceCheckViewController*>(owner)) {
    screen->textLbl = text;
    screen->startButton = start;
  }
  return {root};
}

Views silentCheckNib(ui::UIResponder*, const ui::NSCoder&) { return {nibRootView()}; }

}  // namespace talvex::check_nibs
