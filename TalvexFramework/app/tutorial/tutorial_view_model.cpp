/*
 * Builds the tutorial's cards from the engine's dynamic steps and runs the initialize call.
 * initializeRequest refuses a second call while one is running, sends the device parameters
 * through the use case, and reports the reply's request id to the host callback and the shared
 * record. finishInitializeRequest then ends the request state and either forwards a TalvexError or
 * fires navigation with the password card. The host's request id is read once, when the view model
 * is built.
 */
#include "TalvexFramework/app/tutorial/tutorial_view_model.h"

#include "TalvexFramework/app/startup/initialize_request_use_case.h"
#include "TalvexFramework/core/state/globales.h"
#include "TalvexFramework/core/steps/step_model.h"
#include "TalvexFramework/engine/app_configurations_view_model.h"
#include "TalvexFramework/uikit/base/request_hold.h"
#include "platform/dispatch/dispatch_queue.h"

namespace talvex {
namespace {

// The request id of the host's record, if there is one.
std::optional<std::string> recordedRequestId() {
  const auto model = Globales::shared().talvexInitModel();
  // With no init model recorded, or one without a request id, the hand-over has no host request
  // id.
  return model ? model->requestId() : std::nullopt;
}

}  // namespace

std::vector<StepTypeModel> tutorialCards(const std::vector<StepModel>& steps) {
  std::vector<StepTypeModel> cards;
  for (const auto& step : steps) {
    if (!step.stepType) continue;
    if (*step.stepType != StepType::personalConfirmation) {
      cards.push_back(stepTypeModel(*step.stepType));
      continue;
    }
    const auto settings = step.registrationStepSettingTypes();
    if (!settings || settings->empty()) continue;
    // Only the first setting is read; for example, [passportOnly, nationalIdOnly] yields just the
    // passportOnly card.
    const auto first = settings->front();
    if (first == RegistrationStepSettingType::nationalIdAndPassport) {
      for (auto single : {RegistrationStepSettingType::nationalIdOnly, RegistrationStepSettingType::passportOnly}) {
        // stepTypeModel may give no card for a setting, and that card is then skipped rather than
        // failing the list.
        if (auto card = stepTypeModel(single)) cards.push_back(std::move(*card));
      }
    } else if (auto card = stepTypeModel(first)) {
      cards.push_back(std::move(*card));
    }
  }
  return cards;
}

TutorialViewModel::TutorialViewModel(std::shared_ptr<AppConfigurationsViewModel> configurationViewModel,
                                     std::optional<TalvexErrorSubject> error, std::optional<LoadingSubject> isLoading,
                                     std::shared_ptr<InitializeRequestUseCase> initializeRequestUseCase,
                                     std::vector<StepTypeModel> tutorialSteps, NavigationSubject navigationPublisher)
    : RequestStateViewModel(std::move(error), std::move(isLoading)),
      configurationViewModel_(std::move(configurationViewModel)),
      initializeRequestUseCase_(std::move(initializeRequestUseCase)),
      hostRequestId_(recordedRequestId()),
      tutorialSteps_(std::move(tutorialSteps)),
      navigationPublisher_(std::move(navigationPublisher)) {}

void TutorialViewModel::prepareTutorialSteps() {
  tutorialSteps_ = tutorialCards(configurationViewModel_->dynamicSteps());
}

void TutorialViewModel::initializeRequest() {
  platform::dispatch::assertOnMainQueue();
  // beginRequest returning false means a call is already in flight, so the tap is dropped.
  if (!beginRequest()) return;
  // The subscription holds the view model until the call ends (released on the main queue); it then
  // leaves the set.
  const RequestHold self(shared_from_this());
  initializeRequestUseCase_->execute(deviceInitializeRequestParams())
      .sink([self](const platform::reactive::Completion& completion) { self->finishInitializeRequest(completion); },
            [](const InitializeRequestResponseModel& reply) {
              const auto model = Globales::shared().requireInitModel();
              // The callback is optional; a host without one still gets the new id stored in the
              // shared record.
              if (const auto& callback = model.talvexCallback()) callback->didInitializeRequest(reply.requestId);
              // Kept for the exit step's report; the hand-over still goes by hostRequestId().
              Globales::shared().updateRequestId(reply.requestId);
            })
      .store(cancellables_);
}

void TutorialViewModel::finishInitializeRequest(const platform::reactive::Completion& completion) {
  // endRequest comes first, so isLoading turns false before an error or the navigation event goes
  // out.
  endRequest();
  if (completion.isFailure()) {
    // A failure whose error is not a TalvexError sends nothing beyond the loading change.
    if (auto failure = std::dynamic_pointer_cast<const TalvexError>(completion.error())) sendError(failure);
    return;
  }
  navigationPublisher_.send(stepTypeModel(StepType::password));
}

}  // namespace talvex
