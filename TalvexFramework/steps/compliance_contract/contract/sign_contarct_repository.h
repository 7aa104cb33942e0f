// The sign-contract repository: the five calls of the contract screens over the request manager,
// each with the stored session token. The registry holds it under "SignContarctRepository".
//
// Thread contract: every operation may be called on any thread; replies and file locations arrive
// on the URL session's queue.
#ifndef TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_CONTRACT_SIGN_CONTARCT_REPOSITORY_H_
#define TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_CONTRACT_SIGN_CONTARCT_REPOSITORY_H_

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "TalvexFramework/steps/compliance_contract/contract/contract_downloads.h"
#include "TalvexFramework/steps/compliance_contract/contract/sign_contarct_request_models.h"
#include "platform/reactive/any_publisher.h"

namespace talvex {

class RequestManagerProtocol;

class SignContarctRepository {
 public:
  template <typename T>
  using Reply = platform::reactive::AnyPublisher<T>;

  virtual ~SignContarctRepository() = default;

  virtual Reply<GetVekContarctStepsResponseModel> getVekSignContarctSectionSteps() = 0;
  // Saved as contractSectionFileName(template id, section id) + ".pdf" in the documents directory.
  virtual Reply<std::filesystem::path> getVekCurrentContarctSectionFile(
      const GetVekCurrentSectionRequestModel& params) = 0;
  // Saved as wholeContractFileName(template id) + ".pdf".
  virtual Reply<std::filesystem::path> getVekWholeContarctFile() = 0;
  virtual Reply<GetSignContarctPhoneOTPResponseModel> sendPhoneOtp() = 0;
  virtual Reply<SubmitVekSignOTPResponseModel> submitVekSignOtp(const std::string& otp) = 0;
};

class SignContarctRepoImpl final : public SignContarctRepository {
 public:
  // `contractTemplateId` names the files; every file saved is noted in `downloads`.
  SignContarctRepoImpl(std::shared_ptr<RequestManagerProtocol> requestManager, std::int64_t contractTemplateId,
                       std::shared_ptr<ContractDownloads> downloads)
      : requestManager_(std::move(requestManager)),
        contractTemplateId_(contractTemplateId),
        downloads_(std::move(downloads)) {}

  Reply<GetVekContarctStepsResponseModel> getVekSignContarctSectionSteps() override;
  Reply<std::filesystem::path> getVekCurrentContarctSectionFile(
      const GetVekCurrentSectionRequestModel& params) override;
  Reply<std::filesystem::path> getVekWholeContarctFile() override;
  Reply<GetSignContarctPhoneOTPResponseModel> sendPhoneOtp() override;
  Reply<SubmitVekSignOTPResponseModel> submitVekSignOtp(const std::string& otp) override;

 private:
  Reply<std::filesystem::path> noted(Reply<std::filesystem::path> download) const;

  const std::shared_ptr<RequestManagerProtocol> requestManager_;
  const std::int64_t contractTemplateId_;
  const std::shared_ptr<ContractDownloads> downloads_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_CONTRACT_SIGN_CONTARCT_REPOSITORY_H_
