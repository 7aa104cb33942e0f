/*
 * Builds the check forms' views in code. Each form function makes the root view and creates its
 * labels, fields and buttons at fixed frames measured from the screen width. It connects each view
 * to the owner's outlet through NibOutlets and places them in the form's scroll view; the face
 * screen uses the root instead. The returned list holds only the root. Full-width views keep a
 * 24-point margin on each side, so they are width() − 48 wide.
 */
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

// Read on each call, so frames follow the screen bounds at the moment the nib loads.
double width() { return ui::UIScreen::bounds().size.width; }

std::shared_ptr<TalvexUILabel> label(const ui::NSCoder& coder, const char* identifier, ui::CGRect frame,
                                     double fontSize) {
  auto view = std::make_shared<TalvexUILabel>(coder, ui::UIFont::systemFont(fontSize));
  // Zero lets the label wrap over as many lines as its text needs.
  view->numberOfLines = 0;
  return named(view, identifier, frame);
}

std::shared_ptr<TalvexCustomButton> button(const ui::NSCoder& coder, const char* identifier, double y) {
  // On a 375-point screen the button spans x 24 to 351: 327 wide and 48 high.
  return named(std::make_shared<TalvexCustomButton>(coder), identifier, {24, y, width() - 48, 48});
}

std::shared_ptr<TalvexWhiteButton> whiteButton(const ui::NSCoder& coder, const char* identifier, double y,
                                               double height) {
  return named(std::make_shared<TalvexWhiteButton>(coder), identifier, {24, y, width() - 48, height});
}

Views passwordCheckNib(ui::UIResponder* owner, const ui::NSCoder& coder) {
  using Screen = PasswordCheckViewController;
  const NibOutlets<Screen> outlets(owner);
  auto root = nibRootView();
  auto text =
      outlets.connect(&Screen::createPasswordLbl, label(coder, "createPasswordLbl", {24, 140, width() - 48, 48}, 17));
  auto field = outlets.connect(&Screen::passwordTF,
                               named(TalvexTextField::make(coder), "passwordTF", {24, 220, width() - 48, 48}));
  // The field starts with its text hidden, and the eye starts with the hideEyeIcon image.
  field->isSecureTextEntry = true;
  auto eye = outlets.connect(&Screen::passowrdEyeImage,
                             named(std::make_shared<ui::UIImageView>(
                                       platform::graphics::UIImage::named("hideEyeIcon", frameworkBundle().get())),
                                   "passowrdEyeImage", {width() - 60, 232, 24, 24}));
  // Image views take no touches unless enabled, so without this the eye could not be tapped.
  eye->isUserInteractionEnabled = true;
  auto submit = outlets.connect(&Screen::submitButton, button(coder, "submitButton", 320));
  auto scroll = outlets.connect(&Screen::scrollView, formScrollView(*root));
  addSubviews(*scroll, {text, field, eye, submit});
  return {root};
}

Views codeCheckNib(ui::UIResponder* owner, const ui::NSCoder& coder, const CodeFormLayout& layout) {
  using Screen = CodeCheckViewController;
  const NibOutlets<Screen> outlets(owner);
  auto root = nibRootView();
  auto sent = outlets.connect(&Screen::messageSentLbl,
                              label(coder, "messageSentLbl", {24, 120, width() - 48, layout.messageHeight}));
  auto container = outlets.connect(&Screen::otpViewContainer,
                                   named(std::make_shared<ui::UIView>(), "otpViewContainer", {0, 190, width(), 90}));
  auto seconds = outlets.connect(
      &Screen::secondsLoadingView,
      named(SecondsLoadingView::make({0, 0, 40, 40}), "secondsLoadingView", {width() / 2 - 50, 300, 40, 40}));
  auto unit =
      outlets.connect(&Screen::secondsTxtLbl, label(coder, "secondsTxtLbl", {width() / 2 - 4, 308, 80, 24}, 14));
  auto notReceived =
      outlets.connect(&Screen::otpNotReceivedLbl, label(coder, "otpNotReceivedLbl", {24, 356, width() - 48, 40}, 14));
  auto resend = outlets.connect(&Screen::resendButton, whiteButton(coder, "resendButton", 400));
  auto submit = outlets.connect(&Screen::submitButton, button(coder, "submitButton", 470));
  auto scroll = outlets.connect(&Screen::scrollView, formScrollView(*root));
  // The message goes in first, then the flow's underMessage views, then the form's own views, and
  // afterButton last; where views overlap, later ones draw above earlier ones.
  scroll->addSubview(sent);
  addSubviews(*scroll, layout.underMessage);
  addSubviews(*scroll, {container, seconds, unit, notReceived, resend, submit});
  addSubviews(*scroll, layout.afterButton);
  return {root};
}

Views securityQuestionCheckNib(ui::UIResponder* owner, const ui::NSCoder& coder, const More& more) {
  using Screen = SecurityQuestionCheckViewController;
  const NibOutlets<Screen> outlets(owner);
  auto root = nibRootView();
  auto content = outlets.connect(&Screen::securityQuestionsContentLbl,
                                 label(coder, "securityQuestionsContentLbl", {24, 120, width() - 48, 60}, 14));
  auto question = outlets.connect(&Screen::questionsTF,
                                  named(TalvexTextField::make(coder), "questionsTF", {24, 200, width() - 48, 48}));
  auto answer =
      outlets.connect(&Screen::answerTF, named(TalvexTextField::make(coder), "answerTF", {24, 290, width() - 48, 48}));
  auto submit = outlets.connect(&Screen::submitButton, button(coder, "submitButton", 390));
  auto scroll = outlets.connect(&Screen::scrollView, formScrollView(*root));
  addSubviews(*scroll, {content, question, answer, submit});
  // The flow's views are added after the form's, on the scroll view; a null `more` adds nothing.
  if (more) more(*scroll);
  return {root};
}

Views faceCheckNib(ui::UIResponder* owner, const ui::NSCoder& coder) {
  const NibOutlets<FaceCheckViewController> outlets(owner);
  auto root = nibRootView();
  auto text = outlets.connect(&FaceCheckViewController::textLbl, label(coder, "textLbl", {24, 160, width() - 48, 80}));
  auto start = outlets.connect(&FaceCheckViewController::startButton, button(coder, "startButton", 320));
  // The face screen has no scroll view, so its views go straight onto the root.
  addSubviews(*root, {text, start});
  return {root};
}

// Both parameters go unused: there are no outlets to connect.
Views silentCheckNib(ui::UIResponder*, const ui::NSCoder&) { return {nibRootView()}; }

}  // namespace talvex::check_nibs
