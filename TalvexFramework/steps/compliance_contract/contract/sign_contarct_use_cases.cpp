/*
 * Each execute forwards straight to the matching repository call, and
 * registerSignContarctDependencies wires everything into the registry. The order of registration
 * matters. The downloads record is created and registered first so that the repository shares that
 * same instance. The repository is then registered and resolved back, and all five use cases
 * receive that one resolved repository. The request manager is resolved here under
 * "RequestManagerProtocol", so it has to be registered before this runs.
 */
#include "TalvexFramework/steps/compliance_contract/contract/sign_contarct_use_cases.h"

#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/core/state/globales.h"
#include "TalvexFramework/networking/token/request_manager.h"

namespace talvex {

using platform::reactive::AnyPublisher;

AnyPublisher<GetVekContarctStepsResponseModel> GetVekSignContarctSectionStepsUseCase::execute(
    const GetVekSignContarctSectionStepsUseCaseParams&) {
  return repository_->getVekSignContarctSectionSteps();
}

AnyPublisher<std::filesystem::path> GetVekCurrentContarctSectionFileUseCase::execute(
    const GetVekCurrentContarctSectionFileUseCaseParams& params) {
  // The designated initializers map the differently named params one to one. For example,
  // currentsectionId becomes currentSectiontId, which then goes out as the "currentText" key.
  return repository_->getVekCurrentContarctSectionFile({.contractId = params.contarctId,
                                                        .contractVersionNumber = params.contarctVersionNumber,
                                                        .signContractApproach = params.signApproach,
                                                        .signContractMode = params.signMode,
                                                        .currentSectiontId = params.currentsectionId,
                                                        .currentTextContent = params.currentTextContent});
}

AnyPublisher<std::filesystem::path> GetVekWholeContarctFileUseCase::execute(
    const GetVekWholeContarctFileUseCaseParams&) {
  return repository_->getVekWholeContarctFile();
}

AnyPublisher<GetSignContarctPhoneOTPResponseModel> SignContarctSendPhoneOtpUseCase::execute(
    const SignContarctSendPhoneOtpUseCaseParams&) {
  return repository_->sendPhoneOtp();
}

AnyPublisher<SubmitVekSignOTPResponseModel> SubmitVekSignOTPUseCase::execute(
    const SubmitVekSignOTPUseCaseParams& params) {
  return repository_->submitVekSignOtp(params.otp);
}

void registerSignContarctDependencies() {
  auto& container = DIContainer::shared();
  // This one instance is both registered and handed to the repository, so paths the repository
  // notes can be read through "ContractDownloads".
  auto downloads = std::make_shared<ContractDownloads>();
  container.registerService<ContractDownloads>(downloads, "ContractDownloads");
  // Other modes have no template id; their sessions never download a contract.
  const auto model = Globales::shared().talvexInitModel();
  // With no init model or no template id, 0 is used, so the file names start with "VekContarct0".
  const std::int64_t templateId = model ? model->contractTemplateId().value_or(0) : 0;
  container.registerService<SignContarctRepository>(
      std::make_shared<SignContarctRepoImpl>(container.resolve<RequestManagerProtocol>("RequestManagerProtocol"),
                                             templateId, downloads),
      "SignContarctRepository");
  // The repository is resolved back as the interface type, and this single instance is shared by
  // all five use cases.
  auto repository = container.resolve<SignContarctRepository>("SignContarctRepository");
  container.registerService<GetVekSignContarctSectionStepsUseCase>(
      std::make_shared<GetVekSignContarctSectionStepsUseCase>(repository), "GetVekSignContarctSectionStepsUseCase");
  container.registerService<GetVekCurrentContarctSectionFileUseCase>(
      std::make_shared<GetVekCurrentContarctSectionFileUseCase>(repository), "GetVekCurrentContarctSectionFileUseCase");
  container.registerService<GetVekWholeContarctFileUseCase>(
      std::make_shared<GetVekWholeContarctFileUseCase>(repository), "GetVekWholeContarctFileUseCase");
  container.registerService<SignContarctSendPhoneOtpUseCase>(
      std::make_shared<SignContarctSendPhoneOtpUseCase>(repository), "SignContarctSendPhoneOtpUseCase");
  container.registerService<SubmitVekSignOTPUseCase>(std::make_shared<SubmitVekSignOTPUseCase>(repository),
                                                     "SubmitVekSignOTPUseCase");
}

}  // namespace talvex
