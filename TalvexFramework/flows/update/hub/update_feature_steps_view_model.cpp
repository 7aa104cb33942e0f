/*
 * Runs the hub's requests: loading the item list, and, for a picked item, opening the update
 * request chained into the lookup of its verification method. Inputs enter through `handle`. Each
 * request goes through the base class's single in-flight slot, sends its failure to `error` and
 * publishes its result as an output. The list and the picked item sit behind a mutex because
 * replies are handled on another queue.
 */
#include "TalvexFramework/flows/update/hub/update_feature_steps_view_model.h"

#include <algorithm>

#include "TalvexFramework/core/helpers/overloaded.h"
#include "TalvexFramework/flows/update/hub/update_use_cases.h"
#include "TalvexFramework/uikit/base/request_hold.h"

namespace talvex {

using platform::reactive::Completion;
using Model = UpdateFeatureStepsViewModel;

Model::UpdateFeatureStepsViewModel(
    std::shared_ptr<GetUpdateConfigurationsUseCase> getUpdateConfigurationsUseCase,
    std::shared_ptr<InitializeUpdateRequestUseCase> initializeUpdateRequestUseCase,
    std::shared_ptr<GetUpdateAuthenticationTypeUseCase> getUpdateAuthenticationTypeUseCase)
    : getUpdateConfigurationsUseCase_(std::move(getUpdateConfigurationsUseCase)),
      initializeUpdateRequestUseCase_(std::move(initializeUpdateRequestUseCase)),
      getUpdateAuthenticationTypeUseCase_(std::move(getUpdateAuthenticationTypeUseCase)) {}

std::optional<std::vector<UpdateStepModel>> Model::updateSteps() const {
  std::lock_guard lock(stateMutex_);
  return updateSteps_;
}

std::optional<TalvexUpdateTypes> Model::selectedType() const {
  std::lock_guard lock(stateMutex_);
  return selectedType_;
}

void Model::handle(const Input& input) {
  std::visit(Overloaded{
                 [this](const UpdateFeatureStepsInput::GetSteps&) { getSteps(); },
                 [this](const UpdateFeatureStepsInput::GetAuthenticationType& picked) {
                   // A tap while a request runs is ignored, and does not change the picked item.
                   if (isRequestInFlight()) return;
                   {
                     std::lock_guard lock(stateMutex_);
                     selectedType_ = picked.stepType;
                   }
                   initializeUpdateRequest();
                 },
             },
             input);
}

void Model::getSteps() {
  // While another request runs, the list load is dropped without any output.
  if (!beginRequest()) return;
  // `RequestHold` is captured by both handlers and keeps the model alive until the reply arrives.
  const RequestHold self(std::static_pointer_cast<Model>(shared_from_this()));
  getUpdateConfigurationsUseCase_->execute({})
      .sink(
          [self](const Completion& completion) {
            self->endRequest();
            if (completion.isFailure()) {
              // The same failure goes to `error` and into `StepsFailed`, so the hub can offer
              // retry.
              const auto failure = shownFailure(completion.error());
              self->sendError(failure);
              self->publish(UpdateFeatureStepsOutput::StepsFailed{failure});
            }
          },
          [self](std::vector<UpdateStepModel> steps) {
            // The device item is appended at the end when it is missing. A reply of phone and
            // e-mail becomes phone, e-mail, device; a reply that already lists device is left
            // unchanged, with no duplicate.
            const bool listsDevice = std::ranges::any_of(
                steps, [](const UpdateStepModel& step) { return step.updateStepId == TalvexUpdateTypes::device; });
            if (!listsDevice) steps.push_back(UpdateStepModel{.updateStepId = TalvexUpdateTypes::device});
            {
              std::lock_guard lock(self->stateMutex_);
              // The copy is stored before `steps` is moved into the output.
              self->updateSteps_ = steps;
            }
            self->publish(UpdateFeatureStepsOutput::StepsFetched{std::move(steps)});
          })
      .store(cancellables_);
}

void Model::initializeUpdateRequest() {
  const auto step = selectedType();
  // With no picked item, nothing starts and the loading state is not touched.
  if (!step) return;
  // `handle` already checked for a running request; this call starts the loading state that
  // `getUpdateAuthenticationType` later ends.
  if (!beginRequest()) return;
  const RequestHold self(std::static_pointer_cast<Model>(shared_from_this()));
  initializeUpdateRequestUseCase_->execute({.stepType = *step})
      .sink(
          [self](const Completion& completion) {
            if (completion.isFailure()) {
              self->endRequest();
              self->sendError(shownFailure(completion.error()));
              return;
            }
            // The loading state stays on across the follow-up request.
            self->getUpdateAuthenticationType();
          },
          [](const EmptyResponseModel&) {})
      .store(cancellables_);
}

void Model::getUpdateAuthenticationType() {
  const auto step = selectedType();
  // The loading state opened by `initializeUpdateRequest` is still on, so it must be ended here as
  // well.
  if (!step) {
    endRequest();
    return;
  }
  const RequestHold self(std::static_pointer_cast<Model>(shared_from_this()));
  getUpdateAuthenticationTypeUseCase_->execute({.updateType = *step})
      .sink([self](const Completion& completion) { self->endRequest(completion); },
            [self](const UpdateAuthenticationTypeResponseModel& reply) {
              // `reply.value` has already been bounded to 1–6 when it was decoded.
              self->publish(UpdateFeatureStepsOutput::AuthenticationTypeFetched{reply.value});
            })
      .store(cancellables_);
}

}  // namespace talvex
