// The phone step's entry screen: scene "MobileNumberViewController" of the storyboard
// "MobileVerificationStoryboard", opened by the onboarding step engine for step kind 3, and again
// by the verified list (with `isAddAnotherPhone`, which shows the back button) for a further
// number. The applicant picks a country in the picker (the one with code "20" is chosen when the
// list comes, else the first), types a national number checked against the country's pattern,
// confirms it in a warning popup, and once the view model has added it and a code was sent, the
// code screen is pushed with the country code and the number.
//
// When the country lookup fails, the error is shown and the country box then reads "Retry": a
// tap on it looks the countries up again. An empty list, or one that does not decode, selects no
// country and shows the "unExpectedError" popup with "retry" and "exit".
//
// Thread contract: main queue only; the view model's outputs are received on the main queue.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_ADD_MOBILE_NUMBER_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_ADD_MOBILE_NUMBER_VIEW_CONTROLLER_H_

#include <memory>
#include <vector>

#include "TalvexFramework/steps/contact_credentials/mobile_verification/add_mobile_number_view_model.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/country_picker_box.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "TalvexFramework/uikit/controls/custom_button.h"
#include "TalvexFramework/uikit/controls/text_field/custom_text_field.h"
#include "platform/reactive/passthrough_subject.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/label.h"
#include "platform/ui/layout_constraint.h"
#include "platform/ui/notification_center.h"
#include "platform/ui/picker_view.h"
#include "platform/ui/scroll_view.h"

namespace talvex {

class AddMobileNumberViewController final : public BaseViewController,
                                            public platform::ui::UIPickerViewDataSource,
                                            public platform::ui::UIPickerViewDelegate {
 public:
  // Resolves "AddPhoneNumberUseCase", "GetCountriesUseCase" and "SendPhoneOtpUseCase" (a missing
  // entry is the registry's fatal trap).
  AddMobileNumberViewController();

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
  bool isAddAnotherPhone = false;

  const std::shared_ptr<AddMobileNumberViewModel>& screenViewModel() const { return screenViewModel_; }

  void loadView() override;
  void viewDidLoad() override;
  void bind() override;

  // UIPickerViewDataSource and UIPickerViewDelegate: the country box's column.
  int numberOfComponents(platform::ui::UIPickerView& pickerView) override;
  int numberOfRowsInComponent(platform::ui::UIPickerView& pickerView, int component) override;
  std::optional<platform::ui::NSAttributedString> attributedTitleForRow(platform::ui::UIPickerView& pickerView, int row,
                                                                        int component) override;
  void didSelectRow(platform::ui::UIPickerView& pickerView, int row, int component) override;

  // Actions.
  void submitButtonAction();
  void openCountryPicker();
  void backButtonAction();

 private:
  void setupUI();
  void handle(const AddMobileNumberViewModel::Output& output);
  void pushCodeScreen();

  const std::shared_ptr<AddMobileNumberViewModel> screenViewModel_;
  platform::reactive::PassthroughSubject<AddMobileNumberViewModel::Input> input_;
  // The picker's rows, the "+code" shown and the popup of an unusable list.
  CountryPickerBox countryBox_;
  // Holds the picker and its done button; its height follows pickerViewHeightConstraint.
  std::shared_ptr<platform::ui::UIView> pickerContainer_;
  std::vector<std::shared_ptr<platform::ui::NotificationCenter::Token>> keyboardTokens_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_ADD_MOBILE_NUMBER_VIEW_CONTROLLER_H_
