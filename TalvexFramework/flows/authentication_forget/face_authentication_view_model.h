// The face check of authentication: the captured natural-face image is uploaded (as the Base64 text
// of its JPEG encoding) and compared with the applicant's face on record. A refusal ends the
// session.
//
//   input.send(FaceAuthenticationInput::SendImage{"file:///…/faceImage.png"});
//
// Thread contract: inputs on the main queue; the reply is handled on the URL session's queue,
// where isLoading, error and the outputs are sent.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FACE_AUTHENTICATION_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FACE_AUTHENTICATION_VIEW_MODEL_H_

#include <memory>
#include <string>
#include <variant>

#include "TalvexFramework/flows/authentication_forget/authentication_step_support.h"
#include "TalvexFramework/uikit/base/input_output_view_model.h"

namespace talvex {

class AuthenticateFaceUseCase;

struct FaceAuthenticationInput {
  struct SendImage {
    // The image file's location as file-URL text.
    std::string image;
    bool operator==(const SendImage&) const = default;
  };
  using Case = std::variant<SendImage>;
};
struct FaceAuthenticationOutput {
  struct ImageAuthenticatedSuccessfully {
    bool operator==(const ImageAuthenticatedSuccessfully&) const = default;
  };
  using Case = std::variant<ImageAuthenticatedSuccessfully>;
};

class FaceAuthenticationViewModel final
    : public AuthenticationStepViewModelBase,
      public InputOutputViewModel<FaceAuthenticationViewModel, FaceAuthenticationInput::Case,
                                  FaceAuthenticationOutput::Case> {
 public:
  using Input = FaceAuthenticationInput::Case;
  using Output = FaceAuthenticationOutput::Case;

  FaceAuthenticationViewModel(std::shared_ptr<AuthenticationConfigurationsViewModel> engine,
                              std::shared_ptr<AuthenticateFaceUseCase> authenticateFaceImageUseCase);

  // Sends `error` on the error subject, as the screen's capture failures are shown.
  void report(const std::shared_ptr<const TalvexError>& error) const { sendError(error); }

 protected:
  // An image is ignored while an upload runs.
  void handle(const Input& input) override;

 private:
  const std::shared_ptr<AuthenticateFaceUseCase> authenticateFaceImageUseCase_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FACE_AUTHENTICATION_VIEW_MODEL_H_
