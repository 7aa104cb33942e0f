// The view model of the contract's one-time-code screen: sends the code to the applicant's phone
// (on opening and on each resend) and checks the typed code, which signs the contract.
//
// Thread contract: inputs and setOtp() on the main queue; replies are handled on the URL
// session's queue, where isLoading, error and the outputs are sent.
#ifndef TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_CONTRACT_SIGN_CONTARCT_MOBILE_OTP_VERIFICATION_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_CONTRACT_SIGN_CONTARCT_MOBILE_OTP_VERIFICATION_VIEW_MODEL_H_

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "TalvexFramework/steps/compliance_contract/contract/sign_contarct_use_cases.h"
#include "TalvexFramework/uikit/base/input_output_view_model.h"
#include "TalvexFramework/uikit/base/request_state_view_model.h"
#include "platform/reactive/cancellable.h"

namespace talvex {

namespace sign_contarct_otp {
struct SendOtp {};
struct ResendOtp {};
struct SubmitOtp {};
using Input = std::variant<SendOtp, ResendOtp, SubmitOtp>;

struct OtpSentSuccessfully {
  std::string phoneNumber;
};
struct OtpSubmittedSuccessfully {};
struct OtpReSent {};
// A reply that did not decode: the screen says so and stays for another try.
struct ReplyNotUnderstood {};
using Output = std::variant<OtpSentSuccessfully, OtpSubmittedSuccessfully, OtpReSent, ReplyNotUnderstood>;
}  // namespace sign_contarct_otp

class SignContarctMobileOtpVerificationViewModel final
    : public RequestStateViewModel,
      public InputOutputViewModel<SignContarctMobileOtpVerificationViewModel, sign_contarct_otp::Input,
                                  sign_contarct_otp::Output> {
 public:
  SignContarctMobileOtpVerificationViewModel(std::shared_ptr<SubmitVekSignOTPUseCase> submitOtpUseCase,
                                             std::shared_ptr<SignContarctSendPhoneOtpUseCase> sendPhoneOtpUseCase,
                                             std::optional<TalvexErrorSubject> error = TalvexErrorSubject(),
                                             std::optional<LoadingSubject> isLoading = LoadingSubject());

  // The code to check, its digits already ASCII.
  void setOtp(std::string otp) { otp_ = std::move(otp); }
  const std::string& otp() const { return otp_; }

 protected:
  // SendOtp: true on isLoading, then the code sending; its answer gives OtpSentSuccessfully.
  // ResendOtp: the same, and OtpReSent at once. SubmitOtp: the check of otp(); any decoded answer
  // gives OtpSubmittedSuccessfully. At the end of each: false on isLoading, a TalvexError on
  // `error`, any other failure ReplyNotUnderstood.
  void handle(const sign_contarct_otp::Input& input) override;

 private:
  void sendOtp();
  void submitOtp();
  void finish(const platform::reactive::Completion& completion);

  const std::shared_ptr<SubmitVekSignOTPUseCase> submitOtpUseCase_;
  const std::shared_ptr<SignContarctSendPhoneOtpUseCase> sendPhoneOtpUseCase_;
  std::string otp_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_CONTRACT_SIGN_CONTARCT_MOBILE_OTP_VERIFICATION_VIEW_MODEL_H_
