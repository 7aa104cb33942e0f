/*
 * Builds the country-picker part of the phone entry form in code and serves as the picker's data
 * source and delegate. Row counts, titles and selection are passed on to countryBox_.
 * makeCountryBox creates the views and connectCountryBox stores them in the form's fields, so the
 * first must run before the second. styleForm and observeKeyboard then set the texts and fonts and
 * keep the fields above the keyboard.
 */
#include "TalvexFramework/steps/contact_credentials/mobile_verification/phone_entry_form.h"

#include <initializer_list>

#include "TalvexFramework/core/appearance/theme_fonts.h"
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/steps/contact_credentials/contact_steps/scene_views.h"
#include "TalvexFramework/uikit/controls/view_helpers.h"
#include "platform/graphics/image.h"

namespace talvex {

namespace ui = platform::ui;

PhoneEntryForm::CountryBoxViews PhoneEntryForm::makeCountryBox(ui::CGFloat width, ui::CGFloat height) {
  CountryBoxViews views;
  // The box is inset 24 points from each side at y 140; with width 375 it is 327 wide.
  views.box = named<ui::UIView>("countryPickerView", ui::CGRect{24, 140, width - 48, 50});
  views.icon = named<ui::UIImageView>("codeIconImageView", ui::CGRect{0, 13, 24, 24});
  // With width 375 the label spans x 32 to 287, ending before the arrow at x 295. The arrow leaves
  // 16 points to the box's right edge.
  views.code = named<ui::UILabel>("countryCodeLbl", ui::CGRect{32, 10, width - 120, 30});
  views.arrow = named<ui::UIImageView>("dropdownArrowImage", ui::CGRect{width - 80, 17, 16, 16});
  views.line = named<ui::UIView>("dropdownSeperatorLine", ui::CGRect{0, 49, width - 48, 1});
  // The children take no touches, so a tap anywhere on them reaches the box itself.
  for (const std::shared_ptr<ui::UIView>& view :
       std::initializer_list<std::shared_ptr<ui::UIView>>{views.icon, views.code, views.arrow, views.line}) {
    view->isUserInteractionEnabled = false;
    views.box->addSubview(view);
  }
  // The picker rises from the bottom edge, over the form, with its done button on top.
  views.pickerContainer = std::make_shared<ui::UIView>(ui::CGRect{0, height, width, 0});
  views.pickerContainer->clipsToBounds = true;
  views.pickerContainer->backgroundColor = ui::UIColor::white();
  views.done = named<ui::UIButton>("pickerViewDoneButton", ui::UIButtonType::system, ui::CGRect{width - 96, 0, 80, 36});
  // The picker sits under the 36-point strip that holds the done button and fills the rest of
  // kPickerHeight.
  views.picker =
      named<ui::UIPickerView>("countryPicker", ui::CGRect{0, 36, width, CountryPickerBox::kPickerHeight - 36});
  views.pickerContainer->addSubview(views.picker);
  views.pickerContainer->addSubview(views.done);
  // This constraint is the only handle on the container's height; it starts at 0.
  views.pickerHeight = views.pickerContainer->heightAnchor().constraint(0.0);
  ui::NSLayoutConstraint::activate({views.pickerHeight});
  return views;
}

void PhoneEntryForm::connectCountryBox(const CountryBoxViews& views) {
  countryPickerView = views.box;
  codeIconImageView = views.icon;
  countryCodeLbl = views.code;
  dropdownArrowImage = views.arrow;
  dropdownSeperatorLine = views.line;
  pickerViewDoneButton = views.done;
  countryPicker = views.picker;
  pickerViewHeightConstraint = views.pickerHeight;
  pickerContainer_ = views.pickerContainer;
}

// The picker has a single column of countries.
int PhoneEntryForm::numberOfComponents(ui::UIPickerView&) { return 1; }

int PhoneEntryForm::numberOfRowsInComponent(ui::UIPickerView&, int) { return countryBox_.rowCount(); }

std::optional<ui::NSAttributedString> PhoneEntryForm::attributedTitleForRow(ui::UIPickerView&, int row, int) {
  return countryBox_.title(row);
}

// The picker view is passed along so countryBox_ can act on the control that reported the
// selection.
void PhoneEntryForm::didSelectRow(ui::UIPickerView& pickerView, int row, int) { countryBox_.select(pickerView, row); }

void PhoneEntryForm::styleForm(const std::shared_ptr<ui::UIViewController>& screen,
                               const platform::foundation::Bundle* iconBundle) {
  // The weak references are locked without a check, so the button, the field and the content label
  // must exist before this is called.
  submitButton.lock()->setTitle(texts::confirmAndContinue(), ui::UIControlState::normal);
  auto field = phoneNumberTF.lock();
  field->placeholder = texts::typeYourPhoneNumber();
  field->font = contact_steps::fontOrSystem(regularFont(), 15);
  field->setImage(platform::graphics::UIImage::named("mobileIcon", iconBundle));
  sendPhoneOtpContentLbl.lock()->text = texts::sendPhoneOtpContent();
  contact_steps::attachDismissKeyboard(screen);
}

void PhoneEntryForm::observeKeyboard() {
  // The returned tokens are stored to keep the observation alive and replace any earlier ones.
  // Without a scroll view nothing is observed and the old tokens stay.
  if (auto scroll = scrollView.lock()) keyboardTokens_ = contact_steps::observeKeyboard(scroll, 30);
}

}  // namespace talvex
