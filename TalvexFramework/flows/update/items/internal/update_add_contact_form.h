// What the update flow's two add screens (phone and e-mail) share: the code-built form of their
// nibs and the hidden back button (the submit is the contact steps' confirmEntry).
//
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_INTERNAL_UPDATE_ADD_CONTACT_FORM_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_INTERNAL_UPDATE_ADD_CONTACT_FORM_H_

#include <memory>
#include <string>
#include <vector>

#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "TalvexFramework/uikit/controls/custom_button.h"
#include "TalvexFramework/uikit/controls/talvex_buttons.h"
#include "TalvexFramework/uikit/controls/text_field/custom_text_field.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/nib.h"
#include "platform/ui/scroll_view.h"

namespace talvex::update_add_contact {

// The form's views: the root ("view"), the scroll view that fills it and holds the rest, the back
// button, the value field, the content label under it, and the submit and skip buttons.
struct Form {
  std::shared_ptr<platform::ui::UIView> root;
  std::shared_ptr<platform::ui::UIScrollView> scroll;
  std::shared_ptr<platform::ui::UIButton> back;
  std::shared_ptr<CustomTextField> field;
  std::shared_ptr<platform::ui::UILabel> content;
  std::shared_ptr<CustomButton> submit;
  std::shared_ptr<TalvexWhiteButton> skip;
};

// What tells one add screen's form from the other: the identifiers of its field, content label and
// skip button, where the field stands, and the views between the back button and the field.
struct FormLayout {
  std::string fieldName;
  std::string contentName;
  std::string skipName;
  double fieldTop = 0;
  std::vector<std::shared_ptr<platform::ui::UIView>> aboveField;
};

// Builds the form from the nib's coder; the content label stands 80 points under the field.
Form makeForm(const platform::ui::NSCoder& coder, const FormLayout& layout);

// The nib `nib`'s first view as `screen`'s view; a nib without one is the fatal trap.
void loadSceneView(platform::ui::UIViewController& screen, const std::string& nib);

// The back button both add screens keep hidden: a chevron pointing back in the session language.
void setUpHiddenBackButton(platform::ui::UIButton& back);

}  // namespace talvex::update_add_contact

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_INTERNAL_UPDATE_ADD_CONTACT_FORM_H_
