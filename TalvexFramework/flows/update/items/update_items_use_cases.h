// The use cases of the update flow's items (security questions, location, passport, national ID),
// each one call of the update repository "UpdateRerpository" (its function in update_item_calls),
// held by the registry under its class name. The items' screens are the onboarding steps' screens
// over these calls, so the parameter records are the steps' own.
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

#include "TalvexFramework/core/repository_call_use_case.h"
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

// The calls, one per use case.
namespace update_item_calls {

// GET the questions on offer.
inline platform::reactive::AnyPublisher<std::vector<SecurityQuestionModel>> getSecurityQuestions(
    UpdateRerpository& repository, const GetUpdateSecuirtyQuestionsUseCaseParams&) {
  return repository.getSecurityQuestions();
}
// POST the answers, in the order given, as one array.
inline platform::reactive::AnyPublisher<EmptyResponseModel> submitSecurityQuestions(
    UpdateRerpository& repository, const SubmitUpdateSecuirtyQuestionsUseCaseParams& params) {
  return repository.submitSecurityQuestions({.questions = params.questions});
}
// POST the position's two texts as they were fetched.
inline platform::reactive::AnyPublisher<EmptyResponseModel> sendLocationInfo(
    UpdateRerpository& repository, const SendUpdateLocationInfoUseCaseParams& params) {
  return repository.updatLocationInfo({.latitude = params.latitude, .longitude = params.longitude});
}
// POST the card's front side.
platform::reactive::AnyPublisher<UploadNationalIdImageResponseModel> uploadFrontImage(
    UpdateRerpository& repository, const UpdateUploadFrontImageUseCaseParams& params);
// POST the card's back side.
platform::reactive::AnyPublisher<UploadNationalIdImageResponseModel> uploadBackImage(
    UpdateRerpository& repository, const UpdateNationalIdUploadBackImageUseCaseParams& params);
// POST the English name as typed with its first and last words (approveFrontRequestModel).
inline platform::reactive::AnyPublisher<EmptyResponseModel> approveFrontImage(
    UpdateRerpository& repository, const UpdateNationalIdApproveFrontUseCaseParams& params) {
  return repository.approveFrontImage(approveFrontRequestModel(params.fullNameEn));
}
// POST the back side's approval, no body.
inline platform::reactive::AnyPublisher<EmptyResponseModel> approveBackImage(
    UpdateRerpository& repository, const UpdateNationalIdApproveBackUseCaseParams&) {
  return repository.approveBackImage();
}
// Held by the front review of the national-ID update and never run: it makes no call and answers false (no
// translation).
platform::reactive::AnyPublisher<bool> isTranslationEnableld(UpdateRerpository& repository,
                                                             const IsTranslationEnableldUseCaseParams& params);
// POST the passport's picture.
platform::reactive::AnyPublisher<UploadPassportImageResponseModel> uploadPassportImage(
    UpdateRerpository& repository, const UploadUpdatePassportImageUseCaseParams& params);
// POST the Arabic full name; always sent, the empty text when absent or empty.
inline platform::reactive::AnyPublisher<EmptyResponseModel> approvePassportImage(
    UpdateRerpository& repository, const ApproveUpdatePassportUseCaseParams& params) {
  return repository.approvePassportImage({.fullNameAR = params.fullNameAR.value_or("")});
}

}  // namespace update_item_calls

// The use cases, each over its call.
class GetUpdateSecuirtyQuestionsUseCase final : public RepositoryCallUseCase<&update_item_calls::getSecurityQuestions> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class SubmitUpdateSecuirtyQuestionsUseCase final
    : public RepositoryCallUseCase<&update_item_calls::submitSecurityQuestions> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class SendUpdateLocationInfoUseCase final : public RepositoryCallUseCase<&update_item_calls::sendLocationInfo> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class UpdateUploadFrontImageUseCase final : public RepositoryCallUseCase<&update_item_calls::uploadFrontImage> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class UpdateNationalIdUploadBackImageUseCase final : public RepositoryCallUseCase<&update_item_calls::uploadBackImage> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class UpdateNationalIdApproveFrontUseCase final : public RepositoryCallUseCase<&update_item_calls::approveFrontImage> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class UpdateNationalIdApproveBackUseCase final : public RepositoryCallUseCase<&update_item_calls::approveBackImage> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class IsTranslationEnableldUseCase final : public RepositoryCallUseCase<&update_item_calls::isTranslationEnableld> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class UploadUpdatePassportImageUseCase final : public RepositoryCallUseCase<&update_item_calls::uploadPassportImage> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class ApproveUpdatePassportUseCase final : public RepositoryCallUseCase<&update_item_calls::approvePassportImage> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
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
