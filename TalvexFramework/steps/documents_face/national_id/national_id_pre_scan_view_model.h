// The view model of the national-ID pre-scan: uploads the captured front side and keeps what the
// gateway read for the later steps.
//
// Input: SendImage{imagePath, customerId}. Output: ImageUploadedSuccessfully{reply}, after the shared
// customer id, the shared customer record and the "facePhoto" key have been written. An upload the
// gateway refuses becomes a ScanError; the code "10103" (the national ID belongs to an applicant
// already) shows the text of "nationalIdAlreadyExist" and keeps the applicant id from the message.
// Thread contract: inputs on the capture queue (a capture's report) or the main queue; replies on
// the URL session's queue. applicantId() is guarded.
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_NATIONAL_ID_NATIONAL_ID_PRE_SCAN_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_NATIONAL_ID_NATIONAL_ID_PRE_SCAN_VIEW_MODEL_H_

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "TalvexFramework/core/state/customer_shared_data.h"
#include "TalvexFramework/steps/documents_face/national_id/national_id_use_cases.h"
#include "TalvexFramework/uikit/base/input_output_view_model.h"
#include "TalvexFramework/uikit/base/request_state_view_model.h"

namespace talvex {

struct NationalIdPreScanInput {
  struct SendImage {
    std::string imagePath;
    std::optional<std::string> customerId;
  };
  using Value = std::variant<SendImage>;
};
struct NationalIdPreScanOutput {
  struct ImageUploadedSuccessfully {
    UploadNationalIdImageResponseModel customerData;
  };
  using Value = std::variant<ImageUploadedSuccessfully>;
};

class NationalIdPreScanViewModel
    : public RequestStateViewModel,
      public InputOutputViewModel<NationalIdPreScanViewModel, NationalIdPreScanInput::Value,
                                  NationalIdPreScanOutput::Value> {
 public:
  // The call the front side goes to: the onboarding step's, or the update flow's.
  using UploadFrontCall = UseCase<UploadNationalIdFrontImageUseCaseParams, UploadNationalIdImageResponseModel>;

  NationalIdPreScanViewModel(std::optional<TalvexErrorSubject> error, std::optional<LoadingSubject> isLoading,
                             std::shared_ptr<UploadFrontCall> uploadFrontImageUseCase,
                             std::shared_ptr<CustomerSharedData> customerSharedData)
      : RequestStateViewModel(std::move(error), std::move(isLoading)),
        customerSharedData_(std::move(customerSharedData)),
        uploadFrontImageUseCase_(std::move(uploadFrontImageUseCase)) {}

  // The applicant id that a "10103" reply named; absent until one did.
  std::optional<std::string> applicantId() const;

 protected:
  void handle(const NationalIdPreScanInput::Value& input) override;
  // The gateway's reply to an upload (on the URL session's queue).
  virtual void handleUploadResponse(const UploadNationalIdImageResponseModel& reply);

  std::shared_ptr<CustomerSharedData> customerSharedData_;

 private:
  void uploadFrontImage(const std::string& imagePath, const std::optional<std::string>& customerId);

  std::shared_ptr<UploadFrontCall> uploadFrontImageUseCase_;
  mutable std::mutex mutex_;
  std::optional<std::string> applicantId_;
};

// The applicant id inside the message of a "10103" reply: the text after the last non-numeric
// character of the message's first comma-separated part; nullopt when there is no part or it is all
// numeric.
std::optional<std::string> applicantIdOfAlreadyRegistered(std::string_view message);

// What a successful upload of the front side leaves for the later steps: the shared customer record
// and the "facePhoto" key (removed when the record has no photo).
void storeCustomerRecord(const UploadNationalIdImageResponseModel& reply);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_NATIONAL_ID_NATIONAL_ID_PRE_SCAN_VIEW_MODEL_H_
