// The one-time-code check that the authentication flow (phone and e-mail steps) and the update
// flow's code gates share: a code is asked for, and the code the applicant typed is verified. A
// code the server refuses ends the session; a send that fails is shown (and published as
// OtpNotSent, so that the screen may offer a resend again), as is a reply that cannot be read,
// after which the screen stays open. Each flow gives its two requests.
//
//   model->setOtp("123456");
//   input.send(CodeCheckInput::SubmitOtp{});
//
// Thread contract: inputs and setOtp on the main queue; replies are handled on the URL session's
// queue, where isLoading, error and the outputs are sent.
#ifndef TALVEXFRAMEWORK_FLOWS_CHECKS_CODE_CHECK_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_FLOWS_CHECKS_CODE_CHECK_VIEW_MODEL_H_

#include <mutex>
#include <string>
#include <variant>

#include "TalvexFramework/flows/checks/check_view_model.h"
#include "TalvexFramework/networking/records/response_models.h"
#include "TalvexFramework/uikit/base/input_output_view_model.h"

namespace talvex {

struct CodeCheckInput {
  struct SendOtp {
    bool operator==(const SendOtp&) const = default;
  };
  struct SubmitOtp {
    bool operator==(const SubmitOtp&) const = default;
  };
  using Case = std::variant<SendOtp, SubmitOtp>;
};

struct CodeCheckOutput {
  struct OtpSubmitted {
    bool operator==(const OtpSubmitted&) const = default;
  };
  // A code was sent; `destination` is where it went, as the reply names it ("" when it names none).
  struct OtpReSent {
    std::string destination;
    bool operator==(const OtpReSent&) const = default;
  };
  // A code could not be sent (the failure went to `error`): the screen may offer a resend again
  // once its countdown allows.
  struct OtpNotSent {
    bool operator==(const OtpNotSent&) const = default;
  };
  using Case = std::variant<OtpSubmitted, OtpReSent, OtpNotSent>;
};

class CodeCheckViewModel
    : public CheckViewModel,
      public InputOutputViewModel<CodeCheckViewModel, CodeCheckInput::Case, CodeCheckOutput::Case> {
 public:
  using Input = CodeCheckInput::Case;
  using Output = CodeCheckOutput::Case;

  // The last complete code, as the screen stored it (ASCII digits).
  std::string otp() const;
  void setOtp(std::string otp);

 protected:
  // SendOtp asks for a code, SubmitOtp verifies the stored one; either is ignored while a request
  // of this view model runs.
  void handle(const Input& input) override;

  // The flow's requests: a code sent (its reply names where it went, or "") and a code verified.
  virtual CheckCall<std::string> sendCode() = 0;
  virtual CheckCall<EmptyResponseModel> verifyCode(const std::string& otp) = 0;

 private:
  void send();
  void submit();

  mutable std::mutex otpMutex_;
  std::string otp_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_CHECKS_CODE_CHECK_VIEW_MODEL_H_
