// The update flow's use cases over UpdateRerpository, one per server call of the hub and the
// verification gates. Each forwards its parameters to one repository operation and returns that
// publisher unchanged; the registry holds each under its class name.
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

#include "TalvexFramework/core/use_case.h"
#include "TalvexFramework/flows/update/hub/update_repository.h"

namespace talvex {

struct GetUpdateConfigurationsUseCaseParams {};

// GET the list of items the applicant may update.
class GetUpdateConfigurationsUseCase final
    : public RepositoryUseCase<UpdateRerpository, GetUpdateConfigurationsUseCaseParams, std::vector<UpdateStepModel>> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<std::vector<UpdateStepModel>> execute(
      const GetUpdateConfigurationsUseCaseParams& params) override;
};

struct GetUpdateAuthenticationTypeUseCaseParams {
  TalvexUpdateTypes updateType = TalvexUpdateTypes::nationalID;
};

// GET the verification method that guards an item.
class GetUpdateAuthenticationTypeUseCase final
    : public RepositoryUseCase<UpdateRerpository, GetUpdateAuthenticationTypeUseCaseParams,
                               UpdateAuthenticationTypeResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<UpdateAuthenticationTypeResponseModel> execute(
      const GetUpdateAuthenticationTypeUseCaseParams& params) override;
};

struct InitializeUpdateRequestUseCaseParams {
  TalvexUpdateTypes stepType = TalvexUpdateTypes::nationalID;
};

// POST: opens the update request of an item.
class InitializeUpdateRequestUseCase final
    : public RepositoryUseCase<UpdateRerpository, InitializeUpdateRequestUseCaseParams, EmptyResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(
      const InitializeUpdateRequestUseCaseParams& params) override;
};

struct ValidateUpdateAuthenticationSecurityQuestionUseCaseParams {
  std::int64_t id = 0;
  std::string answer;
  TalvexUpdateTypes updateStep = TalvexUpdateTypes::nationalID;
};

// POST the answer to the gate's security question.
class ValidateUpdateAuthenticationSecurityQuestionUseCase final
    : public RepositoryUseCase<UpdateRerpository, ValidateUpdateAuthenticationSecurityQuestionUseCaseParams,
                               EmptyResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(
      const ValidateUpdateAuthenticationSecurityQuestionUseCaseParams& params) override;
};

struct GetUpdateAuthenticationSecurityQuestionUseCaseParams {
  TalvexUpdateTypes updateStep = TalvexUpdateTypes::nationalID;
};

// GET the security question the server chooses for the gate.
class GetUpdateAuthenticationSecurityQuestionUseCase final
    : public RepositoryUseCase<UpdateRerpository, GetUpdateAuthenticationSecurityQuestionUseCaseParams,
                               SecurityQuestionModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<SecurityQuestionModel> execute(
      const GetUpdateAuthenticationSecurityQuestionUseCaseParams& params) override;
};

struct UpdateAuthenticateUsingSameUDIDUseCaseParams {
  std::string imei;
  TalvexUpdateTypes updateStep = TalvexUpdateTypes::nationalID;
};

// POST the device identifier for the same-device check.
class UpdateAuthenticateUsingSameUDIDUseCase final
    : public RepositoryUseCase<UpdateRerpository, UpdateAuthenticateUsingSameUDIDUseCaseParams, EmptyResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(
      const UpdateAuthenticateUsingSameUDIDUseCaseParams& params) override;
};

struct UpdateAuthenticateFaceUseCaseParams {
  // The captured image's location (file-URL text); read and encoded when the call is made.
  std::string image;
  TalvexUpdateTypes updateStep = TalvexUpdateTypes::nationalID;
};

// POST the captured face (JPEG, Base64) for comparison with the one on record.
class UpdateAuthenticateFaceUseCase final
    : public RepositoryUseCase<UpdateRerpository, UpdateAuthenticateFaceUseCaseParams, EmptyResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(
      const UpdateAuthenticateFaceUseCaseParams& params) override;
};

struct SendUpdateAuthenticationEmailOtpUseCaseParams {
  TalvexUpdateTypes updateStep = TalvexUpdateTypes::nationalID;
};

// POST: a code to the applicant's e-mail address.
class SendUpdateAuthenticationEmailOtpUseCase final
    : public RepositoryUseCase<UpdateRerpository, SendUpdateAuthenticationEmailOtpUseCaseParams,
                               SendUpdateAuthenticationEmailOtpResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<SendUpdateAuthenticationEmailOtpResponseModel> execute(
      const SendUpdateAuthenticationEmailOtpUseCaseParams& params) override;
};

struct VerifyUpdateAuthenticationEmailOtpUseCaseParams {
  std::string otp;
  TalvexUpdateTypes updateStep = TalvexUpdateTypes::nationalID;
};

// POST the e-mail code.
class VerifyUpdateAuthenticationEmailOtpUseCase final
    : public RepositoryUseCase<UpdateRerpository, VerifyUpdateAuthenticationEmailOtpUseCaseParams, EmptyResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(
      const VerifyUpdateAuthenticationEmailOtpUseCaseParams& params) override;
};

struct PasswordUpdateAuthenticationUseCaseParams {
  std::string password;
  TalvexUpdateTypes updateStep = TalvexUpdateTypes::nationalID;
};

// POST the password as typed.
class PasswordUpdateAuthenticationUseCase final
    : public RepositoryUseCase<UpdateRerpository, PasswordUpdateAuthenticationUseCaseParams, EmptyResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(
      const PasswordUpdateAuthenticationUseCaseParams& params) override;
};

struct VerifyUpdateAuthenticationPhoneOtpUseCaseParams {
  std::string otp;
  TalvexUpdateTypes updateStep = TalvexUpdateTypes::nationalID;
};

// POST the phone code.
class VerifyUpdateAuthenticationPhoneOtpUseCase final
    : public RepositoryUseCase<UpdateRerpository, VerifyUpdateAuthenticationPhoneOtpUseCaseParams, EmptyResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(
      const VerifyUpdateAuthenticationPhoneOtpUseCaseParams& params) override;
};

struct SendUpdateAuthenticationPhoneOtpUseCaseParams {
  TalvexUpdateTypes updateStep = TalvexUpdateTypes::nationalID;
};

// POST: a code to the applicant's phone.
class SendUpdateAuthenticationPhoneOtpUseCase final
    : public RepositoryUseCase<UpdateRerpository, SendUpdateAuthenticationPhoneOtpUseCaseParams,
                               SendUpdateAuthenticationPhoneOtpResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<SendUpdateAuthenticationPhoneOtpResponseModel> execute(
      const SendUpdateAuthenticationPhoneOtpUseCaseParams& params) override;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_HUB_UPDATE_USE_CASES_H_
