#include "TalvexFramework/flows/update/items/internal/update_add_contact_form.h"

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/fatal_error.h"
#include "TalvexFramework/core/helpers/view_controller_extensions.h"
#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/steps/contact_credentials/contact_steps/scene_views.h"
#include "TalvexFramework/steps/contact_credentials/step_theme.h"
#include "TalvexFramework/uikit/base/custom_popup_vc.h"
#include "platform/ui/screen.h"

namespace talvex::update_add_contact {

namespace ui = platform::ui;
using contact_steps::outlet;

Form makeForm(const ui::NSCoder& coder, const FormLayout& layout) {
  const auto screen = ui::UIScreen::bounds();
  const auto width = screen.size.width;
  Form form;
  form.root = std::make_shared<ui::UIView>(screen);
  form.root->accessibilityIdentifier = "view";
  form.scroll = outlet<ui::UIScrollView>("scrollView", screen);
  form.scroll->autoresizingMask = ui::flexibleWidth | ui::flexibleHeight;
  form.root->addSubview(form.scroll);
  form.back = outlet<ui::UIButton>("backImageButton", ui::UIButtonType::system, ui::CGRect{16, 50, 44, 44});
  form.field = CustomTextField::make(coder);
  form.field->setFrame({24, layout.fieldTop, width - 48, 50});
  form.field->accessibilityIdentifier = layout.fieldName;
  form.content = outlet<ui::UILabel>(layout.contentName, ui::CGRect{24, layout.fieldTop + 80, width - 48, 60});
  form.content->numberOfLines = 0;
  form.submit = std::make_shared<CustomButton>(coder);
  form.submit->accessibilityIdentifier = "submitButton";
  form.submit->setFrame({24, 690, width - 48, 48});
  form.skip = std::make_shared<TalvexWhiteButton>(coder);
  form.skip->accessibilityIdentifier = layout.skipName;
  form.skip->setFrame({24, 750, width - 48, 44});
  form.scroll->addSubview(form.back);
  for (const auto& view : layout.aboveField) form.scroll->addSubview(view);
  for (const std::shared_ptr<ui::UIView>& view :
       std::initializer_list<std::shared_ptr<ui::UIView>>{form.field, form.content, form.submit, form.skip}) {
    form.scroll->addSubview(view);
  }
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

void confirmValue(BaseViewController& screen, bool valid, const std::weak_ptr<CustomTextField>& field,
                  const std::string& message, const std::string& value, std::function<void()> confirmed) {
  if (!valid) {
    if (auto shown = field.lock()) {
      shown->errorLabel->text = localized(shown->validator ? shown->validator->validate(shown->text) : std::string());
    }
    return;
  }
  CustomPopupVC::presentOver(
      screen, CustomPopupVC::make({
                  .firstButtonAction = [confirmed = std::move(confirmed)](ui::UIViewController&) { confirmed(); },
                  .secondButtonAction = [](ui::UIViewController&) {},
                  .firstButtonTitle = texts::confirm(),
                  .secondButtonTitle = texts::cancel(),
                  .bodyText = message + "\n " + value,
                  .popupType = PopupType::warning,
                  .hasCloseButton = true,
              }));
}

}  // namespace talvex::update_add_contact
