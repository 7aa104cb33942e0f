// What the two add-phone screens (the onboarding phone step's entry screen and the update flow's
// add-phone screen) have in common: the outlets of the number form and of its country box, the
// views of the box and of the picker that rises from the bottom edge, the picker's data source and
// delegate (the country box's column), and the form that moves up while the keyboard shows. The
// screen derives from it beside its base screen:
//
//   class AddMobileNumberViewController final : public BaseViewController, public PhoneEntryForm {...};
//
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_PHONE_ENTRY_FORM_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_PHONE_ENTRY_FORM_H_

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "TalvexFramework/steps/contact_credentials/mobile_verification/country_picker_box.h"
#include "TalvexFramework/uikit/controls/custom_button.h"
#include "TalvexFramework/uikit/controls/text_field/custom_text_field.h"
#include "platform/foundation/bundle.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/label.h"
#include "platform/ui/layout_constraint.h"
#include "platform/ui/notification_center.h"
#include "platform/ui/picker_view.h"
#include "platform/ui/scroll_view.h"

namespace talvex {

class PhoneEntryForm : public platform::ui::UIPickerViewDataSource, public platform::ui::UIPickerViewDelegate {
 public:
  // The country box (icon, "+code", arrow and a line under it) and the picker's container (the
  // picker and its done button), built in code for a screen `width` wide and `height` high.
  struct CountryBoxViews {
    std::shared_ptr<platform::ui::UIView> box;
    std::shared_ptr<platform::ui::UIImageView> icon;
    std::shared_ptr<platform::ui::UILabel> code;
    std::shared_ptr<platform::ui::UIImageView> arrow;
    std::shared_ptr<platform::ui::UIView> line;
    std::shared_ptr<platform::ui::UIView> pickerContainer;
    std::shared_ptr<platform::ui::UIButton> done;
    std::shared_ptr<platform::ui::UIPickerView> picker;
    // The container's height, 0 while the picker is closed.
    std::shared_ptr<platform::ui::NSLayoutConstraint> pickerHeight;
  };
  static CountryBoxViews makeCountryBox(platform::ui::CGFloat width, platform::ui::CGFloat height);

  // Outlets, connected when the view loads.
  std::weak_ptr<platform::ui::UIButton> pickerViewDoneButton;
  std::weak_ptr<platform::ui::UILabel> countryCodeLbl;
  std::weak_ptr<platform::ui::UIPickerView> countryPicker;
  std::weak_ptr<CustomTextField> phoneNumberTF;
  std::weak_ptr<CustomButton> submitButton;
  std::weak_ptr<platform::ui::UILabel> sendPhoneOtpContentLbl;
  std::weak_ptr<platform::ui::UIView> countryPickerView;
  std::weak_ptr<platform::ui::UIScrollView> scrollView;
  std::weak_ptr<platform::ui::UIImageView> dropdownArrowImage;
  std::weak_ptr<platform::ui::UIView> dropdownSeperatorLine;
  std::weak_ptr<platform::ui::UIButton> backImageButton;
  std::weak_ptr<platform::ui::NSLayoutConstraint> pickerViewHeightConstraint;
  std::weak_ptr<platform::ui::UIImageView> codeIconImageView;

  // Connects the box's views to the outlets and keeps the picker's container.
  void connectCountryBox(const CountryBoxViews& views);

  // The picker's data source and delegate: the country box's column.
  int numberOfComponents(platform::ui::UIPickerView& pickerView) override;
  int numberOfRowsInComponent(platform::ui::UIPickerView& pickerView, int component) override;
  std::optional<platform::ui::NSAttributedString> attributedTitleForRow(platform::ui::UIPickerView& pickerView, int row,
                                                                        int component) override;
  void didSelectRow(platform::ui::UIPickerView& pickerView, int row, int component) override;

 protected:
  explicit PhoneEntryForm(CountryPickerBox::Actions actions) : countryBox_(std::move(actions)) {}

  // Once the outlets are connected: hands the box its views, before the first lookup.
  void attachCountryBox() { countryBox_.attach(CountryPickerBox::Parts::of(*this, pickerContainer_)); }
  // Hands a country lookup's outcome among the view model's outputs (`Outputs`' CountriesFetched,
  // CountriesFailed, CountriesUnusable) to the country box; false for any other output.
  template <class Outputs, class Output>
  bool countryOutcome(const Output& output, const std::shared_ptr<MobileNumberValidator>& validator,
                      platform::ui::UIViewController& screen) {
    if (const auto* fetched = std::get_if<typename Outputs::CountriesFetched>(&output)) {
      countryBox_.countriesFetched(fetched->countriesList, validator);
    } else if (std::holds_alternative<typename Outputs::CountriesFailed>(output)) {
      countryBox_.countriesFailed();
    } else if (std::holds_alternative<typename Outputs::CountriesUnusable>(output)) {
      countryBox_.countriesUnusable(screen);
    } else {
      return false;
    }
    return true;
  }
  // Moves scrollView up by 30 while the keyboard shows.
  void observeKeyboard();
  // Styles the form for `screen`: the country box wired to it, the submit's title, the number
  // field's placeholder, font and "mobileIcon" (from `iconBundle`; the host application's own where
  // null), the content text, and a tap that ends editing. The back button and the actions are the
  // screen's.
  template <class Screen>
  void setUpPhoneForm(const std::shared_ptr<Screen>& screen, const platform::foundation::Bundle* iconBundle) {
    countryBox_.setUp(screen);
    styleForm(screen, iconBundle);
  }

  // The picker's rows, the "+code" shown and the popup of an unusable list.
  CountryPickerBox countryBox_;
  // Holds the picker and its done button; its height follows pickerViewHeightConstraint.
  std::shared_ptr<platform::ui::UIView> pickerContainer_;

 private:
  void styleForm(const std::shared_ptr<platform::ui::UIViewController>& screen,
                 const platform::foundation::Bundle* iconBundle);

  std::vector<std::shared_ptr<platform::ui::NotificationCenter::Token>> keyboardTokens_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_PHONE_ENTRY_FORM_H_
