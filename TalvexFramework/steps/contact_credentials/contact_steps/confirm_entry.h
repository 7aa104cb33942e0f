// The submit of the phone and e-mail entry screens: a text the validator refuses shows its verdict
// under the field and sends nothing; a valid one is shown in a warning popup ("confirm" and
// "cancel", `confirmation`, a line break and the text) whose "confirm" runs `confirmed`.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_CONTACT_STEPS_CONFIRM_ENTRY_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_CONTACT_STEPS_CONFIRM_ENTRY_H_

#include <functional>
#include <memory>
#include <string>

#include "TalvexFramework/core/validators/text_field_validator.h"
#include "TalvexFramework/uikit/controls/text_field/custom_text_field.h"
#include "platform/ui/view_controller.h"

namespace talvex::contact_steps {

void confirmEntry(platform::ui::UIViewController& screen, const std::shared_ptr<CustomTextField>& field,
                  const TextFieldValidator& validator, const std::string& confirmation,
                  std::function<void()> confirmed);

}  // namespace talvex::contact_steps

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_CONTACT_STEPS_CONFIRM_ENTRY_H_
