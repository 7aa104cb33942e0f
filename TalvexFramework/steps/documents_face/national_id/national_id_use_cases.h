// The national-ID use cases: the two uploads, the two approvals and the document choice.
//
// Thread contract: execute() runs on its caller's thread, where a capture file is read and
// encoded; the request starts when the publisher is subscribed, and replies arrive on the URL
// session's queue.
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_NATIONAL_ID_NATIONAL_ID_USE_CASES_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_NATIONAL_ID_NATIONAL_ID_USE_CASES_H_

#include <optional>
#include <string>

#include "TalvexFramework/core/use_case.h"
#include "TalvexFramework/steps/documents_face/national_id/national_id_repository.h"

namespace talvex {

struct UploadNationalIdFrontImageUseCaseParams {
  std::optional<std::string> customerId{};
  // The capture file's location (file-URL text).
  std::string image{};
};
using UploadNationalIdBackImageUseCaseParams = UploadNationalIdFrontImageUseCaseParams;
struct SelectPersonaliConfirmationsUseCaseParams {
  bool isNationalId = true;
};
struct ApproveFrontNationalIdUseCaseParams {
  std::optional<std::string> fullNameEn{};
};
struct ApproveBackNationalIdUseCaseParams {};

// The capture's image text (capture_files.h; empty when unreadable) and the customer id when set.
class UploadNationalIdFrontImageUseCase final
    : public RepositoryUseCase<NationalIdRepository, UploadNationalIdFrontImageUseCaseParams,
                               UploadNationalIdImageResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<UploadNationalIdImageResponseModel> execute(
      const UploadNationalIdFrontImageUseCaseParams& params) override;
};

class UploadNationalIdBackImageUseCase final
    : public RepositoryUseCase<NationalIdRepository, UploadNationalIdBackImageUseCaseParams,
                               UploadNationalIdImageResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<UploadNationalIdImageResponseModel> execute(
      const UploadNationalIdBackImageUseCaseParams& params) override;
};

class SelectPersonaliConfirmationsUseCase final
    : public RepositoryUseCase<NationalIdRepository, SelectPersonaliConfirmationsUseCaseParams,
                               SelectPersonalConfirmationResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<SelectPersonalConfirmationResponseModel> execute(
      const SelectPersonaliConfirmationsUseCaseParams& params) override;
};

// Splits the English full name on spaces: the first piece is the first name, the last the family
// name; an absent or empty name sends three empty names.
class ApproveFrontNationalIdUseCase final
    : public RepositoryUseCase<NationalIdRepository, ApproveFrontNationalIdUseCaseParams, bool> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<bool> execute(const ApproveFrontNationalIdUseCaseParams& params) override;
};

class ApproveBackNationalIdUseCase final
    : public RepositoryUseCase<NationalIdRepository, ApproveBackNationalIdUseCaseParams, bool> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<bool> execute(const ApproveBackNationalIdUseCaseParams& params) override;
};

// The request model of a front approval (exposed for tests of the name split).
ApproveFrontNationalIdRequestModel approveFrontRequestModel(const std::optional<std::string>& fullNameEn);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_NATIONAL_ID_NATIONAL_ID_USE_CASES_H_
