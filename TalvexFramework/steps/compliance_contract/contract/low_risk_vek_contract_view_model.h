// The view model of the contract sections screen: asks for the contract version (its list of
// sections), then for one section's PDF file at a time, the next one after each approval, and
// after the last section for the whole contract's file.
//
// Thread contract: inputs on the main queue; replies are handled on the URL session's queue, where
// isLoading, error and the outputs are sent. The state accessors are safe from any thread.
#ifndef TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_CONTRACT_LOW_RISK_VEK_CONTRACT_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_CONTRACT_LOW_RISK_VEK_CONTRACT_VIEW_MODEL_H_

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <variant>
#include <vector>

#include "TalvexFramework/steps/compliance_contract/contract/sign_contarct_use_cases.h"
#include "TalvexFramework/uikit/base/input_output_view_model.h"
#include "TalvexFramework/uikit/base/request_state_view_model.h"
#include "platform/reactive/cancellable.h"

namespace talvex {

namespace vek_contract {
struct AgreeOnCurrentSection {
  bool isAgree = true;
};
struct FetchVekSignContarctSections {};
struct GetCurrentStepFile {};
// Sends the request that failed last once more.
struct Retry {};
using Input = std::variant<AgreeOnCurrentSection, FetchVekSignContarctSections, GetCurrentStepFile, Retry>;

struct UpdateFile {
  std::filesystem::path filePath;
};
struct SectionsFetchedSuccessfully {};
struct AllSectionsAgreed {};
using Output = std::variant<UpdateFile, SectionsFetchedSuccessfully, AllSectionsAgreed>;
}  // namespace vek_contract

// What the section requests send besides the section id: the record's values.
struct ContractRequestValues {
  std::int64_t contractTemplateId = 0;
  std::string signMode;
  std::string signApproach;
};

class LowRiskVekContractViewModel final
    : public RequestStateViewModel,
      public InputOutputViewModel<LowRiskVekContractViewModel, vek_contract::Input, vek_contract::Output> {
 public:
  LowRiskVekContractViewModel(
      std::shared_ptr<GetVekSignContarctSectionStepsUseCase> getVekSignContarctSectionStepsUseCase,
      std::shared_ptr<GetVekCurrentContarctSectionFileUseCase> getVekCurrentContarctSectionFileUseCase,
      std::shared_ptr<GetVekWholeContarctFileUseCase> getVekWholeContarctFileUseCase, ContractRequestValues values,
      std::optional<TalvexErrorSubject> error = TalvexErrorSubject(),
      std::optional<LoadingSubject> isLoading = LoadingSubject());

  std::optional<std::filesystem::path> currentcontarctStepFileUrl() const;
  std::int64_t currentContarctStepId() const;
  std::int64_t currentSignContarctVersion() const;
  // The sections not yet approved, the one on show first.
  std::vector<std::int64_t> sectionsIds() const;

 protected:
  // Inputs that come while a request runs are ignored. Every request ends with false on isLoading
  // and, on failure, a TalvexError on `error` (a reply that does not decode as "unExpectedError");
  // Retry then sends that request again.
  void handle(const vek_contract::Input& input) override;

 private:
  void fetchSections();
  void requestSection(std::int64_t id);
  void requestWholeContract();
  void agree();
  // Begins a request and starts `request`, which is kept for Retry; `request` ends with
  // requestEnd(). The version request's reply begins the first section's request before the
  // version request has ended: that late end neither frees the section's request nor lowers its
  // loader.
  void start(std::function<void()> request);

  const std::shared_ptr<GetVekSignContarctSectionStepsUseCase> stepsUseCase_;
  const std::shared_ptr<GetVekCurrentContarctSectionFileUseCase> sectionUseCase_;
  const std::shared_ptr<GetVekWholeContarctFileUseCase> wholeUseCase_;
  const ContractRequestValues values_;
  mutable std::mutex mutex_;
  std::optional<std::filesystem::path> fileUrl_;
  std::int64_t stepId_ = 0;
  std::int64_t version_ = 1;
  std::vector<std::int64_t> sectionsIds_;
  std::function<void()> lastRequest_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_CONTRACT_LOW_RISK_VEK_CONTRACT_VIEW_MODEL_H_
