// A form field for secrets (passwords, security answers): a CustomTextField whose text never
// appears in the screen's text description, whether or not the field shows it on screen, so a
// transcript of the screen never carries it.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_CONFIDENTIAL_TEXT_FIELD_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_CONFIDENTIAL_TEXT_FIELD_H_

#include <memory>
#include <string>

#include "TalvexFramework/uikit/controls/text_field/custom_text_field.h"
#include "platform/ui/text_range.h"

namespace talvex {

class ConfidentialTextField final : public CustomTextField {
 public:
  static std::shared_ptr<ConfidentialTextField> make(platform::ui::CGRect frame = {}) {
    auto field = std::make_shared<ConfidentialTextField>(frame);
    field->commonSetUp();
    return field;
  }
  explicit ConfidentialTextField(platform::ui::CGRect frame) : CustomTextField(frame) {}  // use make()

  // The text as one '*' per character, shown or not.
  std::string describeDetails() const override {
    std::string details = "text=\"" + std::string(platform::ui::utf16Length(text), '*') + "\"";
    if (placeholder) details += " placeholder=\"" + *placeholder + "\"";
    if (!isEnabled()) details += " disabled";
    return details;
  }
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_CONFIDENTIAL_TEXT_FIELD_H_
