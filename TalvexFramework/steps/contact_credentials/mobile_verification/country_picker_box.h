// The country box of the two add-phone screens (the onboarding phone step's entry screen and the
// update flow's add-phone screen): the picker's rows, the country shown as "+code", the choice
// made when a list comes, the picker that rises and falls, and what the box does when a lookup
// gives no list.
//
//   - A usable list fills the picker and picks the country with code "20", else the first; the
//     number field then checks against the picked country's pattern, a number typed while the
//     list was on its way at once.
//   - A lookup that failed (its error already shown) leaves "Retry" in an empty box; a tap on the
//     box looks the countries up again.
//   - An empty list, or one that does not decode, empties the picker and the box and shows the
//     "unExpectedError" popup with "retry" (look again) and "exit" (the screen's own way out).
//
// The screen stays the picker's data source and delegate and hands those calls to the box; what
// differs between the screens (the busy check, the view model's input, the exit) comes in as
// Actions. Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_COUNTRY_PICKER_BOX_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_COUNTRY_PICKER_BOX_H_

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "TalvexFramework/core/validators/mobile_number_validator.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/mobile_verification_models.h"
#include "TalvexFramework/uikit/controls/text_field/custom_text_field.h"
#include "platform/ui/button.h"
#include "platform/ui/gesture_recognizer.h"
#include "platform/ui/image_view.h"
#include "platform/ui/label.h"
#include "platform/ui/layout_constraint.h"
#include "platform/ui/picker_view.h"
#include "platform/ui/view_controller.h"

namespace talvex {

class CountryPickerBox {
 public:
  // The picker's height open; 0 closed.
  static constexpr platform::ui::CGFloat kPickerHeight = 200;
  // The picker opens and closes over this many seconds.
  static constexpr double kPickerAnimationSeconds = 2.0;

  struct Actions {
    // Whether the screen's request is in flight (the box then ignores taps).
    std::function<bool()> busy;
    // Looks the countries up again.
    std::function<void()> lookUp;
    // Tells the view model of the picked country.
    std::function<void(const CountryModel&)> countryChanged;
    // The "exit" of the unusable-list popup.
    std::function<void()> exit;
  };

  // The views the box keeps working on: the screen's outlets and the picker's container.
  struct Parts {
    std::weak_ptr<platform::ui::UIPickerView> picker;
    std::weak_ptr<platform::ui::UILabel> codeLabel;
    std::weak_ptr<CustomTextField> numberField;
    std::weak_ptr<platform::ui::NSLayoutConstraint> pickerHeight;
    std::weak_ptr<platform::ui::UIView> pickerContainer;

    template <class Screen>
    static Parts of(const Screen& screen, const std::shared_ptr<platform::ui::UIView>& pickerContainer) {
      return {screen.countryPicker, screen.countryCodeLbl, screen.phoneNumberTF, screen.pickerViewHeightConstraint,
              pickerContainer};
    }
  };

  explicit CountryPickerBox(Actions actions);

  // Takes the screen's views, once they are loaded and before the first lookup.
  void attach(Parts parts) { parts_ = std::move(parts); }

  // Styles the box and the picker and wires them to `screen`: the screen is the picker's data source
  // and delegate, and a tap on the box or on the done button runs its openCountryPicker().
  template <class Screen>
  void setUp(const std::shared_ptr<Screen>& screen) {
    const auto done = screen->pickerViewDoneButton.lock();
    style(done, screen->codeIconImageView.lock(), screen->dropdownArrowImage.lock(),
          screen->dropdownSeperatorLine.lock());
    if (auto picker = parts_.picker.lock()) {
      picker->dataSource = std::static_pointer_cast<platform::ui::UIPickerViewDataSource>(screen);
      picker->delegate = std::static_pointer_cast<platform::ui::UIPickerViewDelegate>(screen);
    }
    if (done) done->addTarget(screen, &Screen::openCountryPicker, platform::ui::touchUpInside);
    auto tap = std::make_shared<platform::ui::UITapGestureRecognizer>();
    tap->addTarget(screen, &Screen::openCountryPicker);
    if (auto box = screen->countryPickerView.lock()) box->addGestureRecognizer(tap);
  }

  // The picker's one column: a row a country, titled "<name> <code>" in the primary colour.
  int rowCount() const { return static_cast<int>(shownCountries_.size()); }
  std::optional<platform::ui::NSAttributedString> title(int row) const;
  // Selects `row` in the picker and, when it is a country, shows and picks it.
  void select(platform::ui::UIPickerView& picker, int row);

  // The outcomes of a lookup.
  void countriesFetched(std::vector<CountryModel> countries, const std::shared_ptr<MobileNumberValidator>& validator);
  void countriesFailed();
  void countriesUnusable(platform::ui::UIViewController& screen);

  // A tap on the box or the picker's done button: opens or closes the picker, or looks again
  // when there is nothing to pick from.
  void toggle(platform::ui::UIViewController& screen);

 private:
  // Fonts, colours and titles of the code, the done button, the icon, the arrow and the line.
  void style(const std::shared_ptr<platform::ui::UIButton>& done,
             const std::shared_ptr<platform::ui::UIImageView>& icon,
             const std::shared_ptr<platform::ui::UIImageView>& arrow,
             const std::shared_ptr<platform::ui::UIView>& line);

  const std::shared_ptr<const Actions> actions_;
  Parts parts_;
  // The countries the picker shows: the list of the last usable lookup.
  std::vector<CountryModel> shownCountries_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_COUNTRY_PICKER_BOX_H_
