// The code screens of the update flow's phone and e-mail items, pushed by the add screens with the
// new value and the id of the new entry once its first code has been sent: scenes
// "UpdateMobileOtpVerificationViewController" of "UpdateMobileVerificationStoryboard" and
// "UpdateEmailOtpVerificationViewController" of "UpdateEmailVerificationStoryBoard".
//
// They share the one-time-code screen of the contact steps (six slots, checked as soon as the sixth
// digit is typed or again with submit; resend after the 60-second countdown; edit back to the add
// screen; five failed checks end the session with "exceededTraialsLimit"). An accepted code ends
// the update flow with the update success popup; skip returns to the update steps list.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_CONTACT_OTP_VIEW_CONTROLLERS_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_CONTACT_OTP_VIEW_CONTROLLERS_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "TalvexFramework/flows/update/items/update_contact_repository.h"
#include "TalvexFramework/steps/contact_credentials/contact_steps/otp_verification_screen.h"
#include "TalvexFramework/uikit/controls/custom_button.h"

namespace talvex {

// Checks the code for the new entry `requestId` and asks for a new one, with the calls of its kind
// (phone or e-mail) given as `submit` and `resend`. `requestId` is set on the main queue before the
// first input.
class UpdateContactOtpViewModel final : public OtpVerificationViewModel {
 public:
  using Submit = std::function<platform::reactive::AnyPublisher<EmptyResponseModel>(const std::string& code,
                                                                                    std::int64_t requestId)>;
  using Resend = std::function<platform::reactive::AnyPublisher<EmptyResponseModel>(std::int64_t requestId)>;

  UpdateContactOtpViewModel(Submit submit, Resend resend);
  std::int64_t requestId = 0;

 protected:
  platform::reactive::AnyPublisher<EmptyResponseModel> submitRequest(const std::string& code) override;
  platform::reactive::AnyPublisher<EmptyResponseModel> resendRequest() override;

 private:
  const Submit submit_;
  const Resend resend_;
};
// Over "UpdateSubmitMobileOtpUseCase" and "UpdateSendPhoneOtpUseCase".
using UpdateMobileOtpVerificationViewModel = UpdateContactOtpViewModel;
// Over "UpdateSubmitEmailOtpUseCase" and "UpdateSendEmailOtpUseCase".
using UpdateEmailOtpVerificationViewModel = UpdateContactOtpViewModel;

// What the two code screens add to the shared one: the skip button and the end of the flow.
class UpdateContactOtpScreen : public OtpVerificationScreen {
 public:
  std::weak_ptr<platform::ui::UIButton> skipButton;
  // Id of the new entry, set by the add screen before the push. Without one, nothing is checked
  // or resent.
  std::optional<std::int64_t> requestId;

  void loadView() override;
  void viewDidLoad() override;
  void skipButtonAction();

 protected:
  explicit UpdateContactOtpScreen(std::shared_ptr<UpdateContactOtpViewModel> viewModel);
  bool isAddingAnother() const override { return false; }
  bool canSendRequests() const override { return requestId.has_value(); }
  void pushVerifiedList() override { showUpdateSuccessPopup(); }

 private:
  const std::shared_ptr<UpdateContactOtpViewModel> contactViewModel_;
};

class UpdateMobileOtpVerificationViewController final : public UpdateContactOtpScreen {
 public:
  // Resolves "UpdateSubmitMobileOtpUseCase" and "UpdateSendPhoneOtpUseCase".
  UpdateMobileOtpVerificationViewController();

  std::weak_ptr<platform::ui::UILabel> phoneNumberLbl;
  std::optional<std::string> countryCode;
  std::optional<std::string> phoneNumber;

 protected:
  std::shared_ptr<platform::ui::UILabel> makeTargetLabel() override;
  std::string sentToText() const override;
  void styleStepControls() override;
};

class UpdateEmailOtpVerificationViewController final : public UpdateContactOtpScreen {
 public:
  // Resolves "UpdateSubmitEmailOtpUseCase" and "UpdateSendEmailOtpUseCase".
  UpdateEmailOtpVerificationViewController();

  std::weak_ptr<platform::ui::UILabel> emailLbl;
  std::optional<std::string> email;

 protected:
  std::shared_ptr<platform::ui::UILabel> makeTargetLabel() override;
  std::string sentToText() const override;
};

// Registers the scenes of the two code screens in their storyboards.
void registerUpdateContactScenes();

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_CONTACT_OTP_VIEW_CONTROLLERS_H_
