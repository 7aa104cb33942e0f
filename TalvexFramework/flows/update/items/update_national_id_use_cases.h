// The calls of the update flow's national-ID item and their use cases. Registry keys:
// "UpdateUploadFrontImageUseCase", "UpdateNationalIdApproveFrontUseCase",
// "UpdateNationalIdUploadBackImageUseCase", "UpdateNationalIdApproveBackUseCase".
//
// An upload sends the captured picture as its image text (JPEG, Base64; the empty text when the
// file cannot be read) and the customer id only when one is given: never an update step. The
// front approval sends the English name as typed with its first and last words.
// Thread contract: may be called from any thread; replies arrive on the URL session's queue.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_NATIONAL_ID_USE_CASES_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_NATIONAL_ID_USE_CASES_H_

#include <optional>
#include <string>

#include "TalvexFramework/core/use_case.h"
#include "TalvexFramework/networking/records/response_models.h"
#include "TalvexFramework/steps/documents_face/capture/upload_document_request_model.h"
#include "TalvexFramework/steps/documents_face/national_id/national_id_request_models.h"
#include "platform/reactive/any_publisher.h"

namespace talvex {

class UpdateNationalIdRepository {
 public:
  virtual ~UpdateNationalIdRepository() = default;
  virtual platform::reactive::AnyPublisher<UploadNationalIdImageResponseModel> uploadFrontImage(
      const UploadDocumentRequestModel& model) = 0;
  virtual platform::reactive::AnyPublisher<EmptyResponseModel> approveFrontImage(
      const ApproveFrontNationalIdRequestModel& model) = 0;
  virtual platform::reactive::AnyPublisher<UploadNationalIdImageResponseModel> uploadBackImage(
      const UploadDocumentRequestModel& model) = 0;
  virtual platform::reactive::AnyPublisher<EmptyResponseModel> approveBackImage() = 0;
};

struct UpdateUploadFrontImageUseCaseParams {
  std::optional<std::string> customerId;
  // The location of the captured picture (a file URL's text).
  std::string image;
};
using UpdateNationalIdUploadBackImageUseCaseParams = UpdateUploadFrontImageUseCaseParams;
struct UpdateNationalIdApproveFrontUseCaseParams {
  std::optional<std::string> fullNameEn;
};
struct UpdateNationalIdApproveBackUseCaseParams {};

class UpdateUploadFrontImageUseCase final
    : public RepositoryUseCase<UpdateNationalIdRepository, UpdateUploadFrontImageUseCaseParams,
                               UploadNationalIdImageResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<UploadNationalIdImageResponseModel> execute(
      const UpdateUploadFrontImageUseCaseParams& params) override;
};

class UpdateNationalIdUploadBackImageUseCase final
    : public RepositoryUseCase<UpdateNationalIdRepository, UpdateNationalIdUploadBackImageUseCaseParams,
                               UploadNationalIdImageResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<UploadNationalIdImageResponseModel> execute(
      const UpdateNationalIdUploadBackImageUseCaseParams& params) override;
};

class UpdateNationalIdApproveFrontUseCase final
    : public RepositoryUseCase<UpdateNationalIdRepository, UpdateNationalIdApproveFrontUseCaseParams,
                               EmptyResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(
      const UpdateNationalIdApproveFrontUseCaseParams& params) override;
};

class UpdateNationalIdApproveBackUseCase final
    : public RepositoryUseCase<UpdateNationalIdRepository, UpdateNationalIdApproveBackUseCaseParams,
                               EmptyResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(const UpdateNationalIdApproveBackUseCaseParams&) override {
    return repository_->approveBackImage();
  }
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_NATIONAL_ID_USE_CASES_H_
