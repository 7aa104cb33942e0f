// The face check that the authentication flow and the update flow's face gate share: the captured
// natural-face image is uploaded and compared with the applicant's face on record. A refusal ends
// the session. Each flow gives its request.
//
//   input.send(FaceCheckInput::SendImage{"file:///…/faceImage.png"});
//
// Thread contract: inputs on the main queue; the reply is handled on the URL session's queue,
// where isLoading, error and the outputs are sent.
#ifndef TALVEXFRAMEWORK_FLOWS_CHECKS_FACE_CHECK_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_FLOWS_CHECKS_FACE_CHECK_VIEW_MODEL_H_

#include <memory>
#include <string>
#include <variant>

#include "TalvexFramework/flows/checks/check_view_model.h"
#include "TalvexFramework/networking/records/response_models.h"
#include "TalvexFramework/uikit/base/input_output_view_model.h"

namespace talvex {

struct FaceCheckInput {
  struct SendImage {
    // The image file's location as file-URL text.
    std::string image;
    bool operator==(const SendImage&) const = default;
  };
  using Case = std::variant<SendImage>;
};
struct FaceCheckOutput {
  struct ImageAuthenticatedSuccessfully {
    bool operator==(const ImageAuthenticatedSuccessfully&) const = default;
  };
  using Case = std::variant<ImageAuthenticatedSuccessfully>;
};

class FaceCheckViewModel
    : public CheckViewModel,
      public InputOutputViewModel<FaceCheckViewModel, FaceCheckInput::Case, FaceCheckOutput::Case> {
 public:
  using Input = FaceCheckInput::Case;
  using Output = FaceCheckOutput::Case;

  // Sends a failure of the capture (a ScanError) on `error`, as the screen shows it.
  void report(const std::shared_ptr<const TalvexError>& failure) const { sendError(failure); }

 protected:
  // An image is ignored while an upload runs.
  void handle(const Input& input) override;
  // The flow's request.
  virtual CheckCall<EmptyResponseModel> checkFace(const std::string& image) = 0;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_CHECKS_FACE_CHECK_VIEW_MODEL_H_
