// The view models of the passport road: the pre-scan's first upload and the review's rescan and
// approval.
//
//   preScan->transform(input.eraseToAnyPublisher(), cancellables);  // imageUploadedSuccessfully
//   input.send(PassportPreScanInput{PassportPreScanInput::SendImage{location}});
//
// Thread contract: inputs arrive on the main queue (approval) or the capture queue (an image);
// replies are handled on the URL session's queue, where shared state is written before the output
// is sent. One request at a time (RequestStateViewModel).
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_PASSPORT_PASSPORT_VIEW_MODELS_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_PASSPORT_PASSPORT_VIEW_MODELS_H_

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

#include "TalvexFramework/core/state/customer_shared_data.h"
#include "TalvexFramework/core/use_case.h"
#include "TalvexFramework/steps/documents_face/passport/passport_request_models.h"
#include "TalvexFramework/uikit/base/input_output_view_model.h"
#include "TalvexFramework/uikit/base/request_state_view_model.h"

namespace talvex {

class AppConfigurationsViewModel;
struct ApprovePassportUseCaseParams;
struct UploadPassportImageUseCaseParams;

// The calls of the passport screens: the onboarding step's, or the update flow's.
using UploadPassportCall = UseCase<UploadPassportImageUseCaseParams, UploadPassportImageResponseModel>;
using ApprovePassportCall = UseCase<ApprovePassportUseCaseParams, EmptyResponseModel>;

struct PassportPreScanInput {
  struct SendImage {
    std::string imagePath;
  };
  using Value = std::variant<SendImage>;
};
struct PassportPreScanOutput {
  struct ImageUploadedSuccessfully {
    UploadPassportImageResponseModel customerData;
  };
  using Value = std::variant<ImageUploadedSuccessfully>;
};

// The first passport upload: an accepted reply becomes the shared customer record, customer id and
// "facePhoto"; a refused one a ServerError with its message.
class PassportPreScanViewModel
    : public RequestStateViewModel,
      public InputOutputViewModel<PassportPreScanViewModel, PassportPreScanInput::Value, PassportPreScanOutput::Value> {
 public:
  PassportPreScanViewModel(std::optional<TalvexErrorSubject> error, std::optional<LoadingSubject> isLoading,
                           std::shared_ptr<UploadPassportCall> uploadPassportImageUseCase,
                           std::shared_ptr<CustomerSharedData> customerSharedData);

  // The passport record of the last accepted upload.
  std::optional<CustomerDataModel> customerData() const;

 protected:
  void handle(const PassportPreScanInput::Value& input) override;
  // The customer id an upload carries (the shared one in onboarding).
  virtual std::optional<std::string> uploadCustomerId() const;
  // What an accepted upload leaves for later (the shared record, customer id and "facePhoto" in
  // onboarding).
  virtual void keepReading(const UploadPassportImageResponseModel& reply);

 private:
  void handleUploadResponse(const UploadPassportImageResponseModel& reply);

  const std::shared_ptr<UploadPassportCall> uploadPassportImageUseCase_;
  const std::shared_ptr<CustomerSharedData> customerSharedData_;
  mutable std::mutex mutex_;
  std::optional<CustomerDataModel> customerData_;
};

struct PassportDataInput {
  struct Rescan {
    std::string imagePath;
  };
  struct ApprovePassport {
    std::optional<std::string> fullNameAr;
  };
  using Value = std::variant<Rescan, ApprovePassport>;
};
struct PassportDataOutput {
  struct ApprovedSuccessfully {};
  struct DocumentRescanned {};
  using Value = std::variant<ApprovedSuccessfully, DocumentRescanned>;
};

// The review: a rescan replaces the stored reply, the shared record and "facePhoto" (not the
// shared customer id), a refused rescan is a ScanError; the approval sends the Arabic name.
class PassportDataViewModel
    : public RequestStateViewModel,
      public InputOutputViewModel<PassportDataViewModel, PassportDataInput::Value, PassportDataOutput::Value> {
 public:
  PassportDataViewModel(std::optional<TalvexErrorSubject> error, std::optional<LoadingSubject> isLoading,
                        std::shared_ptr<UploadPassportCall> uploadPassportUseCase,
                        std::shared_ptr<AppConfigurationsViewModel> configurationViewModel,
                        std::shared_ptr<ApprovePassportCall> approvePassportUseCase,
                        std::shared_ptr<CustomerSharedData> customerSharedData);

  const std::shared_ptr<AppConfigurationsViewModel>& configurationViewModel() const { return configurationViewModel_; }
  // The latest accepted upload reply.
  std::optional<UploadPassportImageResponseModel> customerData() const;
  void setCustomerData(std::optional<UploadPassportImageResponseModel> reply);

 protected:
  void handle(const PassportDataInput::Value& input) override;
  // The customer id a rescan carries (the shown record's, else the shared one, in onboarding).
  virtual std::optional<std::string> rescanCustomerId() const;
  // What an accepted rescan leaves for later (the shared record and "facePhoto" in onboarding).
  virtual void keepRescan(const UploadPassportImageResponseModel& reply);
  // The error a failed rescan request shows (unchanged in onboarding).
  virtual std::shared_ptr<const TalvexError> rescanFailure(std::shared_ptr<const TalvexError> error) const {
    return error;
  }

 private:
  const std::shared_ptr<UploadPassportCall> uploadPassportUseCase_;
  const std::shared_ptr<AppConfigurationsViewModel> configurationViewModel_;
  const std::shared_ptr<ApprovePassportCall> approvePassportUseCase_;
  const std::shared_ptr<CustomerSharedData> customerSharedData_;
  mutable std::mutex mutex_;
  std::optional<UploadPassportImageResponseModel> customerData_;
};

// Writes an accepted passport reply's record to the shared state: Globales' customer record and
// the user-defaults key "facePhoto" (removed when the record or its photo is absent).
void storePassportRecord(const std::optional<CustomerDataModel>& record);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_PASSPORT_PASSPORT_VIEW_MODELS_H_
