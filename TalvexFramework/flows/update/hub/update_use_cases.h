// The update flow's use cases over UpdateRerpository, one per server call of the hub and the
// verification gates. Each is one repository call (its function in update_calls) made from its
// parameters, the call's publisher returned unchanged; the registry holds each under its class name.
//
//   useCase->execute({.stepType = TalvexUpdateTypes::phone}).sink(...);
//
// Thread contract: execute() may be called from any thread; replies arrive on the URL session's
// queue.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_HUB_UPDATE_USE_CASES_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_HUB_UPDATE_USE_CASES_H_

#include <cstdint>
#include <string>
#include <vector>

#include "TalvexFramework/core/repository_call_use_case.h"
#include "TalvexFramework/flows/update/hub/update_repository.h"

namespace talvex {

struct GetUpdateConfigurationsUseCaseParams {};
struct GetUpdateAuthenticationTypeUseCaseParams {
  TalvexUpdateTypes updateType = TalvexUpdateTypes::nationalID;
};
struct InitializeUpdateRequestUseCaseParams {
  TalvexUpdateTypes stepType = TalvexUpdateTypes::nationalID;
};
struct ValidateUpdateAuthenticationSecurityQuestionUseCaseParams {
  std::int64_t id = 0;
  std::string answer;
  TalvexUpdateTypes updateStep = TalvexUpdateTypes::nationalID;
};
struct GetUpdateAuthenticationSecurityQuestionUseCaseParams {
  TalvexUpdateTypes updateStep = TalvexUpdateTypes::nationalID;
};
struct UpdateAuthenticateUsingSameUDIDUseCaseParams {
  std::string imei;
  TalvexUpdateTypes updateStep = TalvexUpdateTypes::nationalID;
};
struct UpdateAuthenticateFaceUseCaseParams {
  // The captured image's location (file-URL text); read and encoded when the call is made.
  std::string image;
  TalvexUpdateTypes updateStep = TalvexUpdateTypes::nationalID;
};
struct SendUpdateAuthenticationEmailOtpUseCaseParams {
  TalvexUpdateTypes updateStep = TalvexUpdateTypes::nationalID;
};
struct VerifyUpdateAuthenticationEmailOtpUseCaseParams {
  std::string otp;
  TalvexUpdateTypes updateStep = TalvexUpdateTypes::nationalID;
};
struct PasswordUpdateAuthenticationUseCaseParams {
  std::string password;
  TalvexUpdateTypes updateStep = TalvexUpdateTypes::nationalID;
};
struct VerifyUpdateAuthenticationPhoneOtpUseCaseParams {
  std::string otp;
  TalvexUpdateTypes updateStep = TalvexUpdateTypes::nationalID;
};
struct SendUpdateAuthenticationPhoneOtpUseCaseParams {
  TalvexUpdateTypes updateStep = TalvexUpdateTypes::nationalID;
};

// The calls, one per use case.
namespace update_calls {

// GET the list of items the applicant may update.
inline platform::reactive::AnyPublisher<std::vector<UpdateStepModel>> getUpdateConfigurations(
    UpdateRerpository& repository, const GetUpdateConfigurationsUseCaseParams&) {
  return repository.getUpdateConfigurations();
}
// GET the verification method that guards an item.
inline platform::reactive::AnyPublisher<UpdateAuthenticationTypeResponseModel> getUpdateAuthenticationType(
    UpdateRerpository& repository, const GetUpdateAuthenticationTypeUseCaseParams& params) {
  return repository.getUpdateAuthenticationType({.step = params.updateType});
}
// POST: opens the update request of an item.
inline platform::reactive::AnyPublisher<EmptyResponseModel> initializeUpdateRequest(
    UpdateRerpository& repository, const InitializeUpdateRequestUseCaseParams& params) {
  return repository.initializeUpdateRequest({.step = params.stepType});
}
// POST the answer to the gate's security question.
inline platform::reactive::AnyPublisher<EmptyResponseModel> validateSecurityQuestion(
    UpdateRerpository& repository, const ValidateUpdateAuthenticationSecurityQuestionUseCaseParams& params) {
  return repository.validateSecurityQuestion(
      {.id = params.id, .answer = params.answer, .updateStpe = params.updateStep});
}
// GET the security question the server chooses for the gate.
inline platform::reactive::AnyPublisher<SecurityQuestionModel> getSecurityQuestion(
    UpdateRerpository& repository, const GetUpdateAuthenticationSecurityQuestionUseCaseParams& params) {
  return repository.getSecurityQuestion({.updateStpe = params.updateStep});
}
// POST the device identifier for the same-device check.
inline platform::reactive::AnyPublisher<EmptyResponseModel> validateDeviceUDID(
    UpdateRerpository& repository, const UpdateAuthenticateUsingSameUDIDUseCaseParams& params) {
  return repository.validateDeviceUDID({.imei = params.imei, .isFromWeb = false, .updateStep = params.updateStep});
}
// POST the captured face (JPEG, Base64) for comparison with the one on record.
platform::reactive::AnyPublisher<EmptyResponseModel> authenticateFace(
    UpdateRerpository& repository, const UpdateAuthenticateFaceUseCaseParams& params);
// POST: a code to the applicant's e-mail address.
inline platform::reactive::AnyPublisher<SendUpdateAuthenticationEmailOtpResponseModel> sendEmailOtp(
    UpdateRerpository& repository, const SendUpdateAuthenticationEmailOtpUseCaseParams& params) {
  return repository.sendEmailOtp({.updateStpe = params.updateStep});
}
// POST the e-mail code.
inline platform::reactive::AnyPublisher<EmptyResponseModel> verifyEmailOtp(
    UpdateRerpository& repository, const VerifyUpdateAuthenticationEmailOtpUseCaseParams& params) {
  return repository.verifyEmailOtp({.updateStpe = params.updateStep, .otp = params.otp});
}
// POST the password as typed.
inline platform::reactive::AnyPublisher<EmptyResponseModel> authenticatePassword(
    UpdateRerpository& repository, const PasswordUpdateAuthenticationUseCaseParams& params) {
  return repository.authenticatePassword({.password = params.password, .updateStep = params.updateStep});
}
// POST the phone code.
inline platform::reactive::AnyPublisher<EmptyResponseModel> verifyPhoneOtp(
    UpdateRerpository& repository, const VerifyUpdateAuthenticationPhoneOtpUseCaseParams& params) {
  return repository.verifyPhoneOtp({.otp = params.otp, .updateStep = params.updateStep});
}
// POST: a code to the applicant's phone.
inline platform::reactive::AnyPublisher<SendUpdateAuthenticationPhoneOtpResponseModel> sendPhoneOtp(
    UpdateRerpository& repository, const SendUpdateAuthenticationPhoneOtpUseCaseParams& params) {
  return repository.sendPhoneOtp({.updateStep = params.updateStep});
}

}  // namespace update_calls

// The use cases, each over its call.
class GetUpdateConfigurationsUseCase final : public RepositoryCallUseCase<&update_calls::getUpdateConfigurations> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class GetUpdateAuthenticationTypeUseCase final
    : public RepositoryCallUseCase<&update_calls::getUpdateAuthenticationType> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class InitializeUpdateRequestUseCase final : public RepositoryCallUseCase<&update_calls::initializeUpdateRequest> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class ValidateUpdateAuthenticationSecurityQuestionUseCase final
    : public RepositoryCallUseCase<&update_calls::validateSecurityQuestion> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class GetUpdateAuthenticationSecurityQuestionUseCase final
    : public RepositoryCallUseCase<&update_calls::getSecurityQuestion> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class UpdateAuthenticateUsingSameUDIDUseCase final : public RepositoryCallUseCase<&update_calls::validateDeviceUDID> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class UpdateAuthenticateFaceUseCase final : public RepositoryCallUseCase<&update_calls::authenticateFace> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class SendUpdateAuthenticationEmailOtpUseCase final : public RepositoryCallUseCase<&update_calls::sendEmailOtp> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class VerifyUpdateAuthenticationEmailOtpUseCase final : public RepositoryCallUseCase<&update_calls::verifyEmailOtp> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class PasswordUpdateAuthenticationUseCase final : public RepositoryCallUseCase<&update_calls::authenticatePassword> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class VerifyUpdateAuthenticationPhoneOtpUseCase final : public RepositoryCallUseCase<&update_calls::verifyPhoneOtp> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class SendUpdateAuthenticationPhoneOtpUseCase final : public RepositoryCallUseCase<&update_calls::sendPhoneOtp> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_HUB_UPDATE_USE_CASES_H_
