/*
 * Builds the add screens' form in code. makeFormRoot supplies the root and its scroll view.
 * makeForm places the back button, the value field, the content label, and the submit and skip
 * buttons in the scroll view, with frames taken from the root's width and layout.fieldTop.
 * loadSceneView and setUpHiddenBackButton serve the screens once the nib's views exist.
 */
#include "TalvexFramework/flows/update/items/internal/update_add_contact_form.h"

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/fatal_error.h"
#include "TalvexFramework/core/helpers/view_controller_extensions.h"
#include "TalvexFramework/steps/contact_credentials/contact_steps/scene_views.h"
#include "TalvexFramework/steps/contact_credentials/step_theme.h"
#include "TalvexFramework/uikit/controls/view_helpers.h"

namespace talvex::update_add_contact {

namespace ui = platform::ui;

Form makeForm(const ui::NSCoder& coder, const FormLayout& layout) {
  const auto formRoot = contact_steps::makeFormRoot();
  Form form;
  form.root = formRoot.root;
  form.scroll = formRoot.scroll;
  form.root->accessibilityIdentifier = "view";
  const auto width = form.root->frame().size.width;
  form.back = named<ui::UIButton>("backImageButton", ui::UIButtonType::system, ui::CGRect{16, 50, 44, 44});
  form.field = CustomTextField::make(coder);
  // Each wide control is width - 48 wide, leaving 24 points on each side; a 375-wide root gives
  // 327.
  form.field->setFrame({24, layout.fieldTop, width - 48, 50});
  form.field->accessibilityIdentifier = layout.fieldName;
  // The label starts 80 below the field's top, which leaves a 30-point gap under the 50-high
  // field. For example, fieldTop 200 puts the label at 280.
  form.content = named<ui::UILabel>(layout.contentName, ui::CGRect{24, layout.fieldTop + 80, width - 48, 60});
  form.content->numberOfLines = 0;
  form.submit = std::make_shared<CustomButton>(coder);
  form.submit->accessibilityIdentifier = "submitButton";
  // The submit and skip buttons keep fixed positions whatever fieldTop is: submit spans y 690 to
  // 738, and skip starts 12 points below it.
  form.submit->setFrame({24, 690, width - 48, 48});
  form.skip = std::make_shared<TalvexWhiteButton>(coder);
  form.skip->accessibilityIdentifier = layout.skipName;
  form.skip->setFrame({24, 750, width - 48, 44});
  form.scroll->addSubview(form.back);
  // The layout's extra views are added after the back button and before the field, in the layout's
  // order.
  for (const auto& view : layout.aboveField) form.scroll->addSubview(view);
  addSubviews(*form.scroll, {form.field, form.content, form.submit, form.skip});
  return form;
}

void loadSceneView(ui::UIViewController& screen, const std::string& nib) {
  const auto views = ui::loadNibNamed(nib, frameworkBundle().get(), &screen);
  if (views.empty() || !views.front()) fatalError(nib + ": the scene has no view");
  screen.setView(views.front());
}

void setUpHiddenBackButton(ui::UIButton& back) {
  back.setImage(backChevronImage(), ui::UIControlState::normal);
  back.setTintColor(primaryColor());
  back.setHidden(true);
}

}  // namespace talvex::update_add_contact
