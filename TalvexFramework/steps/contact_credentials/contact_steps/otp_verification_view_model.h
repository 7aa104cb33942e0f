// The view model of the one-time-code screens of the phone and e-mail steps: it checks the code
// the screen set in `otp`, and asks for a new code.
//
// Trial rule: every failed check counts (a wrong code, a server error, a lost connection, a reply
// that does not decode). The fifth failed check publishes an AuthError "exceededTraialsLimit" in
// place of its own failure, which ends the session; the others are shown as they are. Resends do
// not count; a failed one is shown and publishes OtpNotSent. The count lives as long as the view model (one screen).
//
// Thread contract: inputs and `otp` on the main queue; replies on the URL session's queue, where
// outputs, isLoading and error are sent.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_CONTACT_STEPS_OTP_VERIFICATION_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_CONTACT_STEPS_OTP_VERIFICATION_VIEW_MODEL_H_

#include <atomic>
#include <string>
#include <variant>

#include "TalvexFramework/networking/records/response_models.h"
#include "TalvexFramework/steps/contact_credentials/contact_steps/contact_step_view_model.h"
#include "TalvexFramework/uikit/base/input_output_view_model.h"
#include "platform/reactive/any_publisher.h"

namespace talvex {

struct OtpVerificationInput {
  // Asks for a new code.
  struct ResendOtp {};
  // Checks the code in `otp`.
  struct SubmitOtp {};
};
struct OtpVerificationOutput {
  struct OtpSubmitted {
    bool operator==(const OtpSubmitted&) const = default;
  };
  struct OtpReSent {
    bool operator==(const OtpReSent&) const = default;
  };
  // A new code could not be sent (a TalvexError went to `error`): the screen offers the resend
  // again once its countdown allows.
  struct OtpNotSent {
    bool operator==(const OtpNotSent&) const = default;
  };
};

class OtpVerificationViewModel
    : public ContactStepViewModel,
      public InputOutputViewModel<OtpVerificationViewModel,
                                  std::variant<OtpVerificationInput::ResendOtp, OtpVerificationInput::SubmitOtp>,
                                  std::variant<OtpVerificationOutput::OtpSubmitted, OtpVerificationOutput::OtpReSent,
                                               OtpVerificationOutput::OtpNotSent>> {
 public:
  using Input = InputType;
  using Output = OutputType;
  // The failed checks after which the session ends.
  static constexpr int kTrialsLimit = 5;

  using ContactStepViewModel::ContactStepViewModel;

  // The code to check (ASCII digits), set by the screen.
  std::string otp;
  int traialsCount() const { return traialsCount_.load(); }

 protected:
  void handle(const Input& input) override;
  // The step's two calls.
  virtual platform::reactive::AnyPublisher<EmptyResponseModel> submitRequest(const std::string& code) = 0;
  virtual platform::reactive::AnyPublisher<EmptyResponseModel> resendRequest() = 0;

 private:
  void submitOtp();
  void resendOtp();
  void finishSubmit(const platform::reactive::Completion& completion);

  std::atomic<int> traialsCount_{0};
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_CONTACT_STEPS_OTP_VERIFICATION_VIEW_MODEL_H_
