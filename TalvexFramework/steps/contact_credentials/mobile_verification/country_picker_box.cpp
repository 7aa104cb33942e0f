/*
 * Drives the country box of an add-phone screen through weak references to its views. A missing
 * view makes each method skip that view's step. shownCountries_ is the picker's data:
 * countriesFetched fills it and picks a row, and select shows the country and passes it to the
 * view model. The number field is then re-checked against the new pattern. toggle opens or closes
 * the picker, or starts another lookup when the list is empty. countriesUnusable clears the list
 * and offers retry or exit in a popup. The Actions are held in a shared_ptr, so the popup's
 * buttons keep them alive.
 */
#include "TalvexFramework/steps/contact_credentials/mobile_verification/country_picker_box.h"

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/appearance/theme_fonts.h"
#include "TalvexFramework/core/helpers/view_controller_extensions.h"
#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/steps/contact_credentials/contact_steps/scene_views.h"
#include "TalvexFramework/steps/contact_credentials/step_theme.h"
#include "TalvexFramework/uikit/base/custom_popup_vc.h"
#include "platform/dispatch/dispatch_queue.h"

namespace talvex {

namespace ui = platform::ui;

CountryPickerBox::CountryPickerBox(Actions actions) : actions_(std::make_shared<const Actions>(std::move(actions))) {}

void CountryPickerBox::style(const std::shared_ptr<ui::UIButton>& done, const std::shared_ptr<ui::UIImageView>& icon,
                             const std::shared_ptr<ui::UIImageView>& arrow, const std::shared_ptr<ui::UIView>& line) {
  platform::dispatch::assertOnMainQueue();
  // The code label is styled before any country sets its text.
  if (auto code = parts_.codeLabel.lock()) {
    code->font = contact_steps::fontOrSystem(regularFont(), 15);
    code->textColor = primaryColor();
  }
  if (done) {
    done->setTitle(texts::done(), ui::UIControlState::normal);
    done->titleLabel()->font = contact_steps::fontOrSystem(regularFont(), 16);
    done->setTitleColor(primaryColor(), ui::UIControlState::normal);
  }
  if (icon) {
    // Only an image already set is turned into a template, so the tint colour applies to it.
    if (icon->image)
      icon->image = icon->image->withRenderingMode(platform::graphics::UIImageRenderingMode::alwaysTemplate);
    icon->setTintColor(primaryColor());
  }
  if (arrow) {
    arrow->image = systemTemplateImage("chevron.down");
    arrow->setTintColor(primaryColor());
  }
  if (line) line->backgroundColor = primaryColor();
}

std::optional<ui::NSAttributedString> CountryPickerBox::title(int row) const {
  // A row outside the list, for example any row while the list is empty, has no title.
  if (row < 0 || static_cast<std::size_t>(row) >= shownCountries_.size()) return std::nullopt;
  const auto& country = shownCountries_[static_cast<std::size_t>(row)];
  return ui::NSAttributedString{country.name.value_or("") + " " + country.code.value_or(""), primaryColor(), {}};
}

void CountryPickerBox::select(ui::UIPickerView& picker, int row) {
  // The picker is moved even for a row that is not a country. The label and the view model change
  // only for a real row.
  picker.selectRow(row, 0, false);
  if (row < 0 || static_cast<std::size_t>(row) >= shownCountries_.size()) return;
  const auto& country = shownCountries_[static_cast<std::size_t>(row)];
  // Appended piece by piece: GCC 12 reports a false overflow for `"literal" + std::string`.
  if (auto code = parts_.codeLabel.lock()) code->text = std::string("+").append(country.code.value_or(""));
  // The view model is told first, so the pattern is already swapped when the field re-checks
  // below.
  actions_->countryChanged(country);
  // Re-runs the field's check against the new country's pattern.
  if (auto field = parts_.numberField.lock()) field->textFieldDidChange(*field);
}

void CountryPickerBox::countriesFetched(std::vector<CountryModel> countries,
                                        const std::shared_ptr<MobileNumberValidator>& validator) {
  shownCountries_ = std::move(countries);
  auto picker = parts_.picker.lock();
  if (!picker) return;
  picker->reloadAllComponents();
  // Defaults to row 0. A list with code "20" at index 3 picks row 3, one without it picks row 0.
  // An empty list still selects row 0, which changes nothing else.
  std::size_t chosen = 0;
  for (std::size_t i = 0; i < shownCountries_.size(); ++i) {
    // A country without a code never matches, because the empty optional differs from "20".
    if (shownCountries_[i].code == "20") {
      chosen = i;
      break;
    }
  }
  // The first selection runs before the field has its check, so no message shows yet.
  select(*picker, static_cast<int>(chosen));
  auto field = parts_.numberField.lock();
  if (!field) return;
  // The validator is given only after the first select, so that selection shows no message.
  field->validator = validator;
  // A number typed while the list was on its way was not checked: it is now, so that the first
  // submit judges it. An empty field shows no message yet.
  if (!field->text.empty()) field->errorLabel->text = localized(validator->validate(field->text));
}

void CountryPickerBox::countriesFailed() {
  // "Retry" replaces the code only when no earlier list is shown. A failed lookup after a usable
  // one leaves the box as it was.
  if (auto code = parts_.codeLabel.lock(); code && shownCountries_.empty()) code->text = texts::retry();
}

void CountryPickerBox::countriesUnusable(ui::UIViewController& screen) {
  shownCountries_.clear();
  if (auto picker = parts_.picker.lock()) picker->reloadAllComponents();
  // Clearing the text leaves the box blank until a lookup succeeds.
  if (auto code = parts_.codeLabel.lock()) code->text = std::nullopt;
  // The popup may outlive the screen: its buttons do nothing once the screen has gone.
  const std::weak_ptr<ui::UIViewController> weak = screen.sharedAs<ui::UIViewController>();
  auto popup = CustomPopupVC::make({
      .firstButtonAction =
          [weak, actions = actions_](ui::UIViewController&) {
            if (auto held = weak.lock()) actions->lookUp();
          },
      .secondButtonAction =
          [weak, actions = actions_](ui::UIViewController&) {
            if (auto held = weak.lock()) actions->exit();
          },
      .firstButtonTitle = texts::retry(),
      .secondButtonTitle = texts::exitText(),
      .bodyText = "unExpectedError",
      .popupType = PopupType::error,
      .hasCloseButton = false,
  });
  // Shown over the screen that called, with no close button, so the user must pick retry or exit.
  CustomPopupVC::presentOver(screen, popup);
}

void CountryPickerBox::toggle(ui::UIViewController& screen) {
  platform::dispatch::assertOnMainQueue();
  dismissKeyboard(screen);
  // Taps are ignored while the view model's request runs, so no second lookup can start.
  if (actions_->busy()) return;
  if (shownCountries_.empty()) {
    // Nothing to pick from: the tap looks the countries up again.
    actions_->lookUp();
    return;
  }
  auto height = parts_.pickerHeight.lock();
  if (!height) return;
  // An open picker, with any height above 0, closes to 0; a closed one opens to kPickerHeight.
  const ui::CGFloat next = height->constant() > 0 ? 0 : kPickerHeight;
  const std::weak_ptr<ui::UIView> container = parts_.pickerContainer;
  // For a view 800 high, opening sets the container to y 600 and height 200; closing sets it to y
  // 800 and height 0, below the bottom edge.
  const ui::CGFloat bottom = screen.view()->bounds().size.height;
  ui::UIView::animate(kPickerAnimationSeconds, [height, next, container, bottom] {
    height->setConstant(next);
    if (auto box = container.lock()) box->setFrame({0, bottom - next, box->frame().size.width, next});
  });
}

}  // namespace talvex
