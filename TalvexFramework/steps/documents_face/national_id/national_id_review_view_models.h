// The view models of the two national-ID reviews.
//
// Front review: Rescan{imagePath} uploads a new front capture (with the shown record's customer id)
// and publishes DocumentRescanned once the gateway read it; ApproveNationalId{fullEnName} approves
// the front with the English name and publishes ApprovedSuccessfully for any Boolean reply.
// Back review: Scan{imagePath} uploads a back capture; ApproveBackNationalId approves the back,
// which is only possible once a back upload has succeeded.
// Both keep the latest successful reply (stored()); a refused upload is a ScanError with the
// gateway's message; one request at a time.
// Thread contract: inputs on the main or the capture queue; replies on the URL session's queue;
// stored() is guarded.
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_NATIONAL_ID_NATIONAL_ID_REVIEW_VIEW_MODELS_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_NATIONAL_ID_NATIONAL_ID_REVIEW_VIEW_MODELS_H_

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

#include "TalvexFramework/steps/documents_face/national_id/national_id_use_cases.h"
#include "TalvexFramework/uikit/base/input_output_view_model.h"
#include "TalvexFramework/uikit/base/request_state_view_model.h"

namespace talvex {

struct ReviewOutput {
  struct ApprovedSuccessfully {};
  struct DocumentRescanned {};
  using Value = std::variant<ApprovedSuccessfully, DocumentRescanned>;
};

// The reply a review shows, shared by both reviews.
class StoredReply {
 public:
  std::optional<UploadNationalIdImageResponseModel> get() const {
    std::lock_guard lock(mutex_);
    return reply_;
  }
  void set(std::optional<UploadNationalIdImageResponseModel> reply) {
    std::lock_guard lock(mutex_);
    reply_ = std::move(reply);
  }
  std::optional<std::string> customerId() const {
    std::lock_guard lock(mutex_);
    return reply_ && reply_->customerData ? reply_->customerData->customerID : std::nullopt;
  }

 private:
  mutable std::mutex mutex_;
  std::optional<UploadNationalIdImageResponseModel> reply_;
};

struct FrontNationalIdDataInput {
  struct Rescan {
    std::string imagePath;
  };
  struct ApproveNationalId {
    std::optional<std::string> fullEnName;
  };
  using Value = std::variant<Rescan, ApproveNationalId>;
};

class FrontNationalIdDataViewModel
    : public RequestStateViewModel,
      public InputOutputViewModel<FrontNationalIdDataViewModel, FrontNationalIdDataInput::Value, ReviewOutput::Value> {
 public:
  // The calls of the review: the onboarding step's, or the update flow's.
  using ApproveCall = UseCase<ApproveFrontNationalIdUseCaseParams, bool>;
  using UploadCall = UseCase<UploadNationalIdFrontImageUseCaseParams, UploadNationalIdImageResponseModel>;

  FrontNationalIdDataViewModel(std::optional<TalvexErrorSubject> error, std::optional<LoadingSubject> isLoading,
                               std::shared_ptr<ApproveCall> approve, std::shared_ptr<UploadCall> upload)
      : RequestStateViewModel(std::move(error), std::move(isLoading)),
        approve_(std::move(approve)),
        upload_(std::move(upload)) {}

  StoredReply customerData;

 protected:
  void handle(const FrontNationalIdDataInput::Value& input) override;
  // What an accepted rescan leaves for later (the shared record and "facePhoto" in onboarding).
  virtual void keepReading(const UploadNationalIdImageResponseModel& reply);

 private:
  std::shared_ptr<ApproveCall> approve_;
  std::shared_ptr<UploadCall> upload_;
};

struct BackNationalIdInput {
  struct Scan {
    std::string imagePath;
  };
  struct ApproveBackNationalId {};
  using Value = std::variant<Scan, ApproveBackNationalId>;
};

class BackNationalIdViewModel final
    : public RequestStateViewModel,
      public InputOutputViewModel<BackNationalIdViewModel, BackNationalIdInput::Value, ReviewOutput::Value> {
 public:
  // The calls of the review: the onboarding step's, or the update flow's.
  using ApproveCall = UseCase<ApproveBackNationalIdUseCaseParams, bool>;
  using UploadCall = UseCase<UploadNationalIdBackImageUseCaseParams, UploadNationalIdImageResponseModel>;

  BackNationalIdViewModel(std::optional<TalvexErrorSubject> error, std::optional<LoadingSubject> isLoading,
                          std::shared_ptr<ApproveCall> approve, std::shared_ptr<UploadCall> upload)
      : RequestStateViewModel(std::move(error), std::move(isLoading)),
        approve_(std::move(approve)),
        upload_(std::move(upload)) {}

  StoredReply customerData;
  // True once a back upload has been read by the gateway.
  bool backUploaded() const { return backUploaded_->load(); }

 protected:
  void handle(const BackNationalIdInput::Value& input) override;

 private:
  std::shared_ptr<ApproveCall> approve_;
  std::shared_ptr<UploadCall> upload_;
  std::shared_ptr<std::atomic<bool>> backUploaded_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_NATIONAL_ID_NATIONAL_ID_REVIEW_VIEW_MODELS_H_
