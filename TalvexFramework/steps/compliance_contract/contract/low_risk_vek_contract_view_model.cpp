/*
 * Runs the requests behind the contract sections screen: the contract version with its list of
 * section ids, then one section's PDF file at a time, then the whole contract's file. Inputs
 * arrive on the main queue through handle(), and each request goes through start(), which gates it
 * with beginRequest() and keeps it for Retry. Replies update the shared state under mutex_ and
 * publish outputs, so the accessors and the reply handlers can run on different queues. Approval
 * removes the section on show from sectionsIds_ and requests the next one, or the whole contract
 * after the last.
 */
#include "TalvexFramework/steps/compliance_contract/contract/low_risk_vek_contract_view_model.h"

#include "TalvexFramework/core/helpers/overloaded.h"
#include "TalvexFramework/uikit/base/request_hold.h"
#include "platform/dispatch/dispatch_queue.h"

namespace talvex {

namespace vek = vek_contract;
using Path = std::filesystem::path;

LowRiskVekContractViewModel::LowRiskVekContractViewModel(
    std::shared_ptr<GetVekSignContarctSectionStepsUseCase> getVekSignContarctSectionStepsUseCase,
    std::shared_ptr<GetVekCurrentContarctSectionFileUseCase> getVekCurrentContarctSectionFileUseCase,
    std::shared_ptr<GetVekWholeContarctFileUseCase> getVekWholeContarctFileUseCase, ContractRequestValues values,
    std::optional<TalvexErrorSubject> error, std::optional<LoadingSubject> isLoading)
    : RequestStateViewModel(std::move(error), std::move(isLoading)),
      stepsUseCase_(std::move(getVekSignContarctSectionStepsUseCase)),
      sectionUseCase_(std::move(getVekCurrentContarctSectionFileUseCase)),
      wholeUseCase_(std::move(getVekWholeContarctFileUseCase)),
      values_(std::move(values)) {}

std::optional<Path> LowRiskVekContractViewModel::currentcontarctStepFileUrl() const {
  std::lock_guard lock(mutex_);
  return fileUrl_;
}

std::int64_t LowRiskVekContractViewModel::currentContarctStepId() const {
  std::lock_guard lock(mutex_);
  return stepId_;
}

std::int64_t LowRiskVekContractViewModel::currentSignContarctVersion() const {
  std::lock_guard lock(mutex_);
  return version_;
}

std::vector<std::int64_t> LowRiskVekContractViewModel::sectionsIds() const {
  std::lock_guard lock(mutex_);
  return sectionsIds_;
}

void LowRiskVekContractViewModel::handle(const vek::Input& input) {
  platform::dispatch::assertOnMainQueue();
  if (isRequestInFlight()) return;
  // GetCurrentStepFile asks again for the section whose file last arrived; before any has arrived
  // that id is 0.
  std::visit(Overloaded{[this](const vek::AgreeOnCurrentSection&) { agree(); },
                        [this](const vek::FetchVekSignContarctSections&) { fetchSections(); },
                        [this](const vek::GetCurrentStepFile&) { requestSection(currentContarctStepId()); },
                        [this](const vek::Retry&) {
                          // The request is copied out under the lock and started outside it,
                          // because start() locks mutex_ itself and std::mutex does not allow the
                          // same thread to lock it twice.
                          std::function<void()> last;
                          {
                            std::lock_guard lock(mutex_);
                            last = lastRequest_;
                          }
                          if (last) start(std::move(last));
                        }},
             input);
}

void LowRiskVekContractViewModel::start(std::function<void()> request) {
  // When beginRequest() refuses, nothing is stored, so Retry still repeats the earlier request.
  if (!beginRequest()) return;
  {
    std::lock_guard lock(mutex_);
    // Stored before it runs, so the request that fails last is the one Retry sends again; the
    // version reply's section request replaces the version request here.
    lastRequest_ = request;
  }
  request();
}

void LowRiskVekContractViewModel::agree() {
  std::optional<std::int64_t> next;
  {
    std::lock_guard lock(mutex_);
    // With ids [4, 7, 9]: the first approval leaves [7, 9] and requests 7, the second leaves [9]
    // and requests 9, and the third finds a single id and asks for the whole contract. An empty
    // list also goes to the whole contract.
    if (sectionsIds_.size() >= 2) {
      sectionsIds_.erase(sectionsIds_.begin());
      next = sectionsIds_.front();
    }
  }
  if (next) {
    requestSection(*next);
  } else {
    requestWholeContract();
  }
}

void LowRiskVekContractViewModel::fetchSections() {
  std::weak_ptr<LowRiskVekContractViewModel> weak = weak_from_this();
  start([weak] {
    auto self = weak.lock();
    if (!self) return;
    const RequestHold hold(self);
    self->stepsUseCase_->execute({})
        .sink(self->requestEnd(),
              [hold](const GetVekContarctStepsResponseModel& reply) {
                // If the version has no sections, id 1 is requested.
                std::int64_t first = 1;
                {
                  std::lock_guard lock(hold->mutex_);
                  hold->sectionsIds_.clear();
                  // Section ids follow the order of the reply's details and replace any earlier
                  // list.
                  for (const auto& section : reply.contractVersionDetailModel) {
                    hold->sectionsIds_.push_back(section.sectionOrder);
                  }
                  hold->version_ = reply.contractVersionNumber;
                  if (!hold->sectionsIds_.empty()) first = hold->sectionsIds_.front();
                }
                hold->publish(vek::SectionsFetchedSuccessfully{});
                // The first section's request starts before the version request ends, so the
                // loading state stays up in between.
                hold->endRequestKeepingLoader();
                hold->requestSection(first);
              })
        .store(self->cancellables_);
  });
}

void LowRiskVekContractViewModel::requestSection(std::int64_t id) {
  std::weak_ptr<LowRiskVekContractViewModel> weak = weak_from_this();
  start([weak, id] {
    auto self = weak.lock();
    if (!self) return;
    const RequestHold hold(self);
    // Read through the accessor, which takes mutex_, so this line must not run while the lock is
    // held.
    const auto version = self->currentSignContarctVersion();
    self->sectionUseCase_
        ->execute({.currentsectionId = std::to_string(id),
                   .contarctId = std::to_string(self->values_.contractTemplateId),
                   .contarctVersionNumber = std::to_string(version),
                   .signApproach = self->values_.signApproach,
                   .signMode = self->values_.signMode})
        .sink(self->requestEnd(),
              [hold, id](const Path& file) {
                {
                  std::lock_guard lock(hold->mutex_);
                  // stepId_ changes only when a file arrives, so a failed request leaves the
                  // previous section as the current one.
                  hold->fileUrl_ = file;
                  hold->stepId_ = id;
                }
                hold->publish(vek::UpdateFile{file});
              })
        .store(self->cancellables_);
  });
}

void LowRiskVekContractViewModel::requestWholeContract() {
  std::weak_ptr<LowRiskVekContractViewModel> weak = weak_from_this();
  start([weak] {
    auto self = weak.lock();
    if (!self) return;
    const RequestHold hold(self);
    self->wholeUseCase_->execute({})
        .sink(self->requestEnd(),
              [hold](const Path& file) {
                {
                  std::lock_guard lock(hold->mutex_);
                  // stepId_ is left as the last section's id.
                  hold->fileUrl_ = file;
                }
                // UpdateFile goes first, so the screen has the whole contract's file before
                // AllSectionsAgreed turns the button into "sign".
                hold->publish(vek::UpdateFile{file});
                hold->publish(vek::AllSectionsAgreed{});
              })
        .store(self->cancellables_);
  });
}

}  // namespace talvex
