/*
 * Checks an entry before it is submitted and asks the applicant to confirm it in a popup.
 */
#include "TalvexFramework/steps/contact_credentials/contact_steps/confirm_entry.h"

#include <utility>

#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/uikit/base/custom_popup_vc.h"

namespace talvex::contact_steps {

namespace ui = platform::ui;

void confirmEntry(ui::UIViewController& screen, const std::shared_ptr<CustomTextField>& field,
                  const TextFieldValidator& validator, const std::string& confirmation,
                  std::function<void()> confirmed) {
  if (!validator.isValid()) {
    if (field) {
      // The verdict is recomputed from the field's own validator; with none, an empty string is
      // passed to localized.
      const auto verdict = field->validator ? field->validator->validate(field->text) : std::string();
      field->errorLabel->text = localized(verdict);
    }
    return;
  }
  // confirmed is moved into the first button's action and cancel runs nothing; a confirmation "Is
  // this right?" with text "555" gives the body "Is this right?\n 555".
  auto popup = CustomPopupVC::make({
      .firstButtonAction = [confirmed = std::move(confirmed)](ui::UIViewController&) { confirmed(); },
      .secondButtonAction = [](ui::UIViewController&) {},
      .firstButtonTitle = texts::confirm(),
      .secondButtonTitle = texts::cancel(),
      .bodyText = confirmation + "\n " + validator.text(),
      .popupType = PopupType::warning,
      .hasCloseButton = true,
  });
  CustomPopupVC::presentOver(screen, popup);
}

}  // namespace talvex::contact_steps
