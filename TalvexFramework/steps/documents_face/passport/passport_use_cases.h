// The passport use cases: the upload of a capture and the approval of what was read.
//
// Thread contract: execute() runs on its caller's thread, where the capture file is read and
// encoded; the request starts when the publisher is subscribed, and replies arrive on the URL
// session's queue.
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_PASSPORT_PASSPORT_USE_CASES_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_PASSPORT_PASSPORT_USE_CASES_H_

#include <optional>
#include <string>

#include "TalvexFramework/core/use_case.h"
#include "TalvexFramework/steps/documents_face/passport/passport_repository.h"

namespace talvex {

struct UploadPassportImageUseCaseParams {
  std::optional<std::string> customerId{};
  // The capture file's location (file-URL text).
  std::string image{};
};

struct ApprovePassportUseCaseParams {
  std::optional<std::string> fullNameAR{};
};

// Sends the image text of the capture (capture_files.h: empty when it cannot be read) and the
// customer id when there is one.
class UploadPassportImageUseCase final
    : public RepositoryUseCase<PassportRepository, UploadPassportImageUseCaseParams, UploadPassportImageResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<UploadPassportImageResponseModel> execute(
      const UploadPassportImageUseCaseParams& params) override;
};

// Always sends "fullNameAr": the name, or the empty text when it is absent or empty.
class ApprovePassportUseCase final
    : public RepositoryUseCase<PassportRepository, ApprovePassportUseCaseParams, EmptyResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(const ApprovePassportUseCaseParams& params) override;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_PASSPORT_PASSPORT_USE_CASES_H_
