// The code-built views of the check forms that both flows share (internal; the flows' nib files
// only). Each form builds its views over the screen's root and connects them to the shared form's
// outlets; a flow's own views go where the form's parameters place them (the code form), or are
// added and connected by `more`, which gets the form view (the security-question form).
//
//   registerNibOnce("PasswordAuthenticationViewController", bundle, passwordCheckNib);
//   registerNibOnce("EmailUpdateAuthenticationViewController", bundle, [](auto* owner, const auto& coder) {
//     auto address = ...;  // the gate's address label, connected to its outlet
//     return codeCheckNib(owner, coder, {.messageHeight = 32, .underMessage = {address}, ...});
//   });
//
// Thread contract: main queue only (the nibs are loaded there).
#ifndef TALVEXFRAMEWORK_FLOWS_CHECKS_INTERNAL_CHECK_NIBS_H_
#define TALVEXFRAMEWORK_FLOWS_CHECKS_INTERNAL_CHECK_NIBS_H_

#include <functional>
#include <memory>
#include <vector>

#include "TalvexFramework/uikit/controls/talvex_buttons.h"
#include "TalvexFramework/uikit/controls/talvex_ui_label.h"
#include "platform/ui/coder.h"
#include "platform/ui/view.h"

namespace talvex::check_nibs {

namespace ui = platform::ui;
using Views = std::vector<std::shared_ptr<ui::UIView>>;
// Adds a flow's own views to a form's view (the scroll view, or the root where there is none).
using More = std::function<void(ui::UIView& form)>;

// The screen's width.
double width();
std::shared_ptr<TalvexUILabel> label(const ui::NSCoder& coder, const char* identifier, ui::CGRect frame,
                                     double fontSize = 15);
// A full-width button at `y`.
std::shared_ptr<TalvexCustomButton> button(const ui::NSCoder& coder, const char* identifier, double y);
// A full-width secondary button at `y`, `height` high.
std::shared_ptr<TalvexWhiteButton> whiteButton(const ui::NSCoder& coder, const char* identifier, double y,
                                               double height = 40);

// The password form: the instruction, the field with its eye, the button, in a scroll view.
Views passwordCheckNib(ui::UIResponder* owner, const ui::NSCoder& coder);
// What differs between the screens of the code form: the sent-code message's height (48 points on
// the authentication screens; 32 on the update gates, whose address line follows it at 152), and
// a flow's own views, added to the scroll view right under the message and after the button.
struct CodeFormLayout {
  double messageHeight = 48;
  Views underMessage;
  Views afterButton;
};
// The code form: the sent-code message, the field's container, the countdown with its unit, the
// resend line and the button, in a scroll view.
Views codeCheckNib(ui::UIResponder* owner, const ui::NSCoder& coder, const CodeFormLayout& layout = {});
// The security-question form: the instruction, the read-only question, the answer and the button,
// in a scroll view.
Views securityQuestionCheckNib(ui::UIResponder* owner, const ui::NSCoder& coder, const More& more = nullptr);
// The face screen's caption and start button, shown as they are.
Views faceCheckNib(ui::UIResponder* owner, const ui::NSCoder& coder);
// A screen whose check runs by itself: nothing but its view.
Views silentCheckNib(ui::UIResponder* owner, const ui::NSCoder& coder);

}  // namespace talvex::check_nibs

#endif  // TALVEXFRAMEWORK_FLOWS_CHECKS_INTERNAL_CHECK_NIBS_H_
