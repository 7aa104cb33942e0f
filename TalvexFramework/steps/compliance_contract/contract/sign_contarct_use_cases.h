// The use cases of the contract screens, one per call of the sign-contract repository. The
// registry holds each under its class name.
//
// Thread contract: execute() may be called from any thread; the reply arrives on the URL
// session's queue.
#ifndef TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_CONTRACT_SIGN_CONTARCT_USE_CASES_H_
#define TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_CONTRACT_SIGN_CONTARCT_USE_CASES_H_

#include <filesystem>
#include <optional>
#include <string>

#include "TalvexFramework/core/use_case.h"
#include "TalvexFramework/steps/compliance_contract/contract/sign_contarct_repository.h"

namespace talvex {

struct GetVekSignContarctSectionStepsUseCaseParams {};

// The contract version: its number and its sections.
class GetVekSignContarctSectionStepsUseCase final
    : public RepositoryUseCase<SignContarctRepository, GetVekSignContarctSectionStepsUseCaseParams,
                               GetVekContarctStepsResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<GetVekContarctStepsResponseModel> execute(
      const GetVekSignContarctSectionStepsUseCaseParams& params) override;
};

// The values of one section-text request, copied one to one into its body.
struct GetVekCurrentContarctSectionFileUseCaseParams {
  std::string currentsectionId;
  std::string contarctId;
  std::string contarctVersionNumber;
  std::string signApproach;
  std::string signMode;
  std::optional<std::string> currentTextContent = std::nullopt;
};

// One section's text as a PDF file in the documents directory.
class GetVekCurrentContarctSectionFileUseCase final
    : public RepositoryUseCase<SignContarctRepository, GetVekCurrentContarctSectionFileUseCaseParams,
                               std::filesystem::path> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<std::filesystem::path> execute(
      const GetVekCurrentContarctSectionFileUseCaseParams& params) override;
};

struct GetVekWholeContarctFileUseCaseParams {};

// The whole contract as a PDF file in the documents directory.
class GetVekWholeContarctFileUseCase final
    : public RepositoryUseCase<SignContarctRepository, GetVekWholeContarctFileUseCaseParams, std::filesystem::path> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<std::filesystem::path> execute(
      const GetVekWholeContarctFileUseCaseParams& params) override;
};

struct SignContarctSendPhoneOtpUseCaseParams {};

// Sends a one-time code to the applicant's phone; the answer names the number.
class SignContarctSendPhoneOtpUseCase final
    : public RepositoryUseCase<SignContarctRepository, SignContarctSendPhoneOtpUseCaseParams,
                               GetSignContarctPhoneOTPResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<GetSignContarctPhoneOTPResponseModel> execute(
      const SignContarctSendPhoneOtpUseCaseParams& params) override;
};

struct SubmitVekSignOTPUseCaseParams {
  std::string otp;
};

// Checks the code; the gateway signs the contract when it is right.
class SubmitVekSignOTPUseCase final
    : public RepositoryUseCase<SignContarctRepository, SubmitVekSignOTPUseCaseParams, SubmitVekSignOTPResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<SubmitVekSignOTPResponseModel> execute(
      const SubmitVekSignOTPUseCaseParams& params) override;
};

// Registers the repository (over "RequestManagerProtocol", naming the files by the record's
// contract template id), the session's "ContractDownloads" and the five use cases.
void registerSignContarctDependencies();

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_CONTRACT_SIGN_CONTARCT_USE_CASES_H_
