// The face pre-scan's view model: uploads the captured selfie with its liveness score and the
// customer id that a document step left, and hands an accepted reply (matched or not) to the
// screen, which shows the result.
//
//   model->transform(input.eraseToAnyPublisher(), cancellables)   // FaceRecognitionPrescanOutput
//   input.send(FaceRecognitionPrescanInput{FaceRecognitionPrescanViewModel::SendImage{
//       .imagePath = faceFile, .videoPath = video, .smileLivenessScore = 0.9, .natureLivenessScore = 0.0}});
//
// Thread contract: inputs arrive on the capture framework's queue, where the upload reads and
// encodes the capture file; the reply is handled on the URL session's queue, where isLoading,
// error and the output are sent. A capture that arrives while an upload runs is ignored.
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_FACE_RECOGNITION_FACE_RECOGNITION_PRESCAN_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_FACE_RECOGNITION_FACE_RECOGNITION_PRESCAN_VIEW_MODEL_H_

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "TalvexFramework/core/state/customer_data_model.h"
#include "TalvexFramework/core/state/customer_shared_data.h"
#include "TalvexFramework/steps/documents_face/face_recognition/face_recognition_request_models.h"
#include "TalvexFramework/uikit/base/input_output_view_model.h"
#include "TalvexFramework/uikit/base/request_state_view_model.h"

namespace talvex {

class SubmitFaceImageUseCase;
class SubmitLivenessVideoUseCase;

struct FaceRecognitionPrescanCases {
  struct SendImage {
    std::string imagePath;
    std::string videoPath;
    std::optional<double> smileLivenessScore;
    std::optional<double> natureLivenessScore;
  };
  struct ImageUploadedSuccessfully {
    UploadFaceImageResponseModel model;
  };
};
using FaceRecognitionPrescanInput = std::variant<FaceRecognitionPrescanCases::SendImage>;
using FaceRecognitionPrescanOutput = std::variant<FaceRecognitionPrescanCases::ImageUploadedSuccessfully>;

class FaceRecognitionPrescanViewModel final
    : public RequestStateViewModel,
      public InputOutputViewModel<FaceRecognitionPrescanViewModel, FaceRecognitionPrescanInput,
                                  FaceRecognitionPrescanOutput> {
 public:
  using SendImage = FaceRecognitionPrescanCases::SendImage;
  using ImageUploadedSuccessfully = FaceRecognitionPrescanCases::ImageUploadedSuccessfully;

  FaceRecognitionPrescanViewModel(std::optional<TalvexErrorSubject> error, std::optional<LoadingSubject> isLoading,
                                  std::shared_ptr<SubmitFaceImageUseCase> submitFaceImageUseCase,
                                  std::shared_ptr<SubmitLivenessVideoUseCase> submitLivenessVideoUseCase,
                                  std::shared_ptr<CustomerSharedData> customerSharedData);

  const std::shared_ptr<SubmitFaceImageUseCase>& submitFaceImageUseCase() const { return submitFaceImageUseCase_; }
  // Held; no screen sends the liveness video.
  const std::shared_ptr<SubmitLivenessVideoUseCase>& submitLivenessVideoUseCase() const {
    return submitLivenessVideoUseCase_;
  }
  const std::shared_ptr<CustomerSharedData>& customerSharedData() const { return customerSharedData_; }

  // One selfie upload: true on isLoading, then the request; its end sends false on isLoading and
  // a failure on `error` (anything but a TalvexError as "unExpectedError"). The upload is in flight
  // (isRequestInFlight) from its start until its reply has been handled (a refusal is over before
  // the applicant sees it, so the next capture is not taken for a tap during the upload).
  void uploadFaceImage(const SendImage& capture);

 protected:
  void handle(const FaceRecognitionPrescanInput& input) override;

 private:
  // An accepted reply goes to the screen; a refused one becomes a ServerError with its message.
  void handleUploadReply(const UploadFaceImageResponseModel& reply);

  const std::shared_ptr<SubmitFaceImageUseCase> submitFaceImageUseCase_;
  const std::shared_ptr<SubmitLivenessVideoUseCase> submitLivenessVideoUseCase_;
  const std::shared_ptr<CustomerSharedData> customerSharedData_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_FACE_RECOGNITION_FACE_RECOGNITION_PRESCAN_VIEW_MODEL_H_
