// The use cases of the update flow's items (security questions, location, passport, national ID),
// each over the update repository "UpdateRerpository" and held by the registry under its class
// name. The items' screens are the onboarding steps' screens over these calls, so the parameter
// records are the steps' own.
//
//   useCase->execute({.customerId = std::nullopt, .image = capturedFileUrl}).sink(...);
//
// A document upload sends the capture's image text (JPEG, Base64; the empty text when the file
// cannot be read) and the customer id only when one is given: never an update step.
// Thread contract: execute() may be called from any thread (a capture file is read there); replies
// arrive on the URL session's queue.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_ITEMS_USE_CASES_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_ITEMS_USE_CASES_H_

#include <memory>
#include <vector>

#include "TalvexFramework/core/use_case.h"
#include "TalvexFramework/flows/update/hub/update_repository.h"
#include "TalvexFramework/steps/contact_credentials/device_location/location_use_cases.h"
#include "TalvexFramework/steps/contact_credentials/security_questions/security_questions_use_cases.h"
#include "TalvexFramework/steps/documents_face/national_id/national_id_use_cases.h"
#include "TalvexFramework/steps/documents_face/passport/passport_use_cases.h"

namespace talvex {

using GetUpdateSecuirtyQuestionsUseCaseParams = GetSecuirtyQuestionsUseCaseParams;
using SubmitUpdateSecuirtyQuestionsUseCaseParams = SubmitSecuirtyQuestionsUseCaseParams;
using SendUpdateLocationInfoUseCaseParams = SubmitLocationUseCaseParams;
using UpdateUploadFrontImageUseCaseParams = UploadNationalIdFrontImageUseCaseParams;
using UpdateNationalIdUploadBackImageUseCaseParams = UploadNationalIdBackImageUseCaseParams;
using UpdateNationalIdApproveFrontUseCaseParams = ApproveFrontNationalIdUseCaseParams;
using UpdateNationalIdApproveBackUseCaseParams = ApproveBackNationalIdUseCaseParams;
struct IsTranslationEnableldUseCaseParams {};
using UploadUpdatePassportImageUseCaseParams = UploadPassportImageUseCaseParams;
using ApproveUpdatePassportUseCaseParams = ApprovePassportUseCaseParams;

// GET the questions on offer.
class GetUpdateSecuirtyQuestionsUseCase final
    : public RepositoryUseCase<UpdateRerpository, GetUpdateSecuirtyQuestionsUseCaseParams,
                               std::vector<SecurityQuestionModel>> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<std::vector<SecurityQuestionModel>> execute(
      const GetUpdateSecuirtyQuestionsUseCaseParams& params) override;
};

// POST the answers, in the order given, as one array.
class SubmitUpdateSecuirtyQuestionsUseCase final
    : public RepositoryUseCase<UpdateRerpository, SubmitUpdateSecuirtyQuestionsUseCaseParams, EmptyResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(
      const SubmitUpdateSecuirtyQuestionsUseCaseParams& params) override;
};

// POST the position's two texts as they were fetched.
class SendUpdateLocationInfoUseCase final
    : public RepositoryUseCase<UpdateRerpository, SendUpdateLocationInfoUseCaseParams, EmptyResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(
      const SendUpdateLocationInfoUseCaseParams& params) override;
};

// POST the card's front side.
class UpdateUploadFrontImageUseCase final
    : public RepositoryUseCase<UpdateRerpository, UpdateUploadFrontImageUseCaseParams,
                               UploadNationalIdImageResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<UploadNationalIdImageResponseModel> execute(
      const UpdateUploadFrontImageUseCaseParams& params) override;
};

// POST the card's back side.
class UpdateNationalIdUploadBackImageUseCase final
    : public RepositoryUseCase<UpdateRerpository, UpdateNationalIdUploadBackImageUseCaseParams,
                               UploadNationalIdImageResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<UploadNationalIdImageResponseModel> execute(
      const UpdateNationalIdUploadBackImageUseCaseParams& params) override;
};

// POST the English name as typed with its first and last words (approveFrontRequestModel).
class UpdateNationalIdApproveFrontUseCase final
    : public RepositoryUseCase<UpdateRerpository, UpdateNationalIdApproveFrontUseCaseParams, EmptyResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(
      const UpdateNationalIdApproveFrontUseCaseParams& params) override;
};

// POST the back side's approval, no body.
class UpdateNationalIdApproveBackUseCase final
    : public RepositoryUseCase<UpdateRerpository, UpdateNationalIdApproveBackUseCaseParams, EmptyResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(
      const UpdateNationalIdApproveBackUseCaseParams& params) override;
};

// Held by the front review of the national-ID update and never run: it makes no call and answers
// false (no translation).
class IsTranslationEnableldUseCase final
    : public RepositoryUseCase<UpdateRerpository, IsTranslationEnableldUseCaseParams, bool> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<bool> execute(const IsTranslationEnableldUseCaseParams& params) override;
};

// POST the passport's picture.
class UploadUpdatePassportImageUseCase final
    : public RepositoryUseCase<UpdateRerpository, UploadUpdatePassportImageUseCaseParams,
                               UploadPassportImageResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<UploadPassportImageResponseModel> execute(
      const UploadUpdatePassportImageUseCaseParams& params) override;
};

// POST the Arabic full name; always sent, the empty text when absent or empty.
class ApproveUpdatePassportUseCase final
    : public RepositoryUseCase<UpdateRerpository, ApproveUpdatePassportUseCaseParams, EmptyResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(
      const ApproveUpdatePassportUseCaseParams& params) override;
};

// A call whose acknowledgement the onboarding screens read as a Boolean: any reply is true.
template <class Params, class Reply>
class AcknowledgedCall final : public UseCase<Params, bool> {
 public:
  explicit AcknowledgedCall(std::shared_ptr<UseCase<Params, Reply>> call) : call_(std::move(call)) {}
  platform::reactive::AnyPublisher<bool> execute(const Params& params) override {
    return call_->execute(params).map([](const Reply&) { return true; });
  }

 private:
  const std::shared_ptr<UseCase<Params, Reply>> call_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_ITEMS_USE_CASES_H_
