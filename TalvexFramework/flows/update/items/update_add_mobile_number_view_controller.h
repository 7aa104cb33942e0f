// The update flow's add screen of a phone number, pushed by the number list's add button: scene
// "UpdateAddMobileNumberViewController" of "UpdateMobileVerificationStoryboard". The applicant
// types the new number (in the country picked from the gateway's list, the one with code "20"
// chosen when the list comes, else the first), confirms it in a warning popup, and once it has been
// added and a code sent for it the code screen is pushed with the number and the new entry's id.
// Skip returns to the update steps list.
//
// The country lookup: a failure is shown and the country box then reads "Retry" (a tap looks
// again); an empty list or one that does not decode selects no country, leaves the field without
// its check (submit sends nothing) and shows "unExpectedError" with "retry" and "exit" (back to the
// update steps list).
//
// Thread contract: main queue only; the view model's outputs are received on the main queue.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_ADD_MOBILE_NUMBER_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_ADD_MOBILE_NUMBER_VIEW_CONTROLLER_H_

#include <memory>
#include <optional>
#include <vector>

#include "TalvexFramework/flows/update/items/update_add_contact_view_models.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/country_picker_box.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "TalvexFramework/uikit/controls/custom_button.h"
#include "TalvexFramework/uikit/controls/talvex_buttons.h"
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

class UpdateAddMobileNumberViewController final : public BaseViewController,
                                                  public platform::ui::UIPickerViewDataSource,
                                                  public platform::ui::UIPickerViewDelegate {
 public:
  // Resolves "UpdateAddPhoneNumberUseCase", "GetCountriesUseCase", "UpdateSendPhoneOtpUseCase" and
  // "UpdatePhoneNumberUseCase" (a missing entry is the registry's fatal trap).
  UpdateAddMobileNumberViewController();

  std::weak_ptr<platform::ui::UIButton> pickerViewDoneButton;
  std::weak_ptr<platform::ui::UILabel> countryCodeLbl;
  std::weak_ptr<platform::ui::UIPickerView> countryPicker;
  std::weak_ptr<CustomTextField> phoneNumberTF;
  std::weak_ptr<CustomButton> submitButton;
  std::weak_ptr<TalvexWhiteButton> exitButton;
  std::weak_ptr<platform::ui::UILabel> sendPhoneOtpContentLbl;
  std::weak_ptr<platform::ui::UIView> countryPickerView;
  std::weak_ptr<platform::ui::UIScrollView> scrollView;
  std::weak_ptr<platform::ui::UIImageView> dropdownArrowImage;
  std::weak_ptr<platform::ui::UIView> dropdownSeperatorLine;
  std::weak_ptr<platform::ui::UIButton> backImageButton;
  std::weak_ptr<platform::ui::NSLayoutConstraint> pickerViewHeightConstraint;
  std::weak_ptr<platform::ui::UIImageView> codeIconImageView;

  const std::shared_ptr<UpdateAddMobileNumberViewModel>& screenViewModel() const { return screenViewModel_; }

  void loadView() override;
  void viewDidLoad() override;
  void bind() override;

  // The picker's data source and delegate: the country box's column.
  int numberOfComponents(platform::ui::UIPickerView& pickerView) override;
  int numberOfRowsInComponent(platform::ui::UIPickerView& pickerView, int component) override;
  std::optional<platform::ui::NSAttributedString> attributedTitleForRow(platform::ui::UIPickerView& pickerView, int row,
                                                                        int component) override;
  void didSelectRow(platform::ui::UIPickerView& pickerView, int row, int component) override;

  // Actions.
  void submitButtonAction();
  void skipButtonAction();
  void openCountryPicker();
  void backButtonAction();

 private:
  void setupUI();
  void handle(const UpdateAddMobileNumberViewModel::Output& output);
  void pushCodeScreen(std::int64_t id);

  const std::shared_ptr<UpdateAddMobileNumberViewModel> screenViewModel_;
  platform::reactive::PassthroughSubject<UpdateAddMobileNumberViewModel::Input> input_;
  // The picker's rows, the "+code" shown and the popup of an unusable list.
  CountryPickerBox countryBox_;
  // Holds the picker and its done button; its height follows pickerViewHeightConstraint.
  std::shared_ptr<platform::ui::UIView> pickerContainer_;
  std::vector<std::shared_ptr<platform::ui::NotificationCenter::Token>> keyboardTokens_;
};

// Registers the scene in its storyboard, and its nib.
void registerUpdateAddMobileNumberScene();

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_ADD_MOBILE_NUMBER_VIEW_CONTROLLER_H_
