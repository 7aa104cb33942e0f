// The tutorial's view model: builds one card per configured step for the pages, and, when the
// applicant presses done or skip, opens the onboarding request on the server, reports the new
// request id to the host and fires `navigationPublisher` so that the screen hands over to the
// onboarding step engine.
//
//   auto model = std::make_shared<TutorialViewModel>(AppConfigurationsViewModel::shared(), TalvexErrorSubject(),
//                                                    LoadingSubject(), initializeRequestUseCase);
//   model->prepareTutorialSteps();
//
// Thread contract: prepareTutorialSteps(), tutorialSteps() and initializeRequest() run on the main
// queue. The initialize reply is handled on the URL session's queue: isLoading, error,
// didInitializeRequest and navigationPublisher are sent from there.
#ifndef TALVEXFRAMEWORK_APP_TUTORIAL_TUTORIAL_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_APP_TUTORIAL_TUTORIAL_VIEW_MODEL_H_

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TalvexFramework/core/steps/step_type_model.h"
#include "TalvexFramework/uikit/base/request_state_view_model.h"
#include "platform/reactive/cancellable.h"

namespace talvex {

class AppConfigurationsViewModel;
class InitializeRequestUseCase;
struct StepModel;

// The cards of the pages for `steps`, in their order: none for a step of unknown type; for a
// personal-confirmation step, the card of its first document setting (nationalIdAndPassport
// gives the nationalIdOnly card, then the passportOnly card; no settings give none); the card of
// its step type for any other step. Duplicates are kept.
std::vector<StepTypeModel> tutorialCards(const std::vector<StepModel>& steps);

class TutorialViewModel final : public RequestStateViewModel, public std::enable_shared_from_this<TutorialViewModel> {
 public:
  using NavigationSubject = platform::reactive::PassthroughSubject<StepTypeModel>;

  TutorialViewModel(std::shared_ptr<AppConfigurationsViewModel> configurationViewModel,
                    std::optional<TalvexErrorSubject> error, std::optional<LoadingSubject> isLoading,
                    std::shared_ptr<InitializeRequestUseCase> initializeRequestUseCase,
                    std::vector<StepTypeModel> tutorialSteps = {},
                    NavigationSubject navigationPublisher = NavigationSubject());

  // The shared onboarding step engine; its dynamicSteps are the source of the pages.
  const std::shared_ptr<AppConfigurationsViewModel>& configurationViewModel() const { return configurationViewModel_; }
  // The cards of the pages, in page order; empty until prepareTutorialSteps() runs.
  const std::vector<StepTypeModel>& tutorialSteps() const { return tutorialSteps_; }
  // Fires once for each initialize call that ends successfully; the screen moves on it.
  const NavigationSubject& navigationPublisher() const { return navigationPublisher_; }

  // Fills tutorialSteps with tutorialCards() of the engine's dynamicSteps. Sends nothing.
  void prepareTutorialSteps();

  // The request id that the host gave (the shared record's when the view model was built). The
  // screen's hand-over to the step engine goes by it, whatever the initialize call returned.
  const std::optional<std::string>& hostRequestId() const { return hostRequestId_; }

  // Done or skip: sends true on isLoading, then the initialize call with this device's
  // parameters. On its reply, the host's didInitializeRequest gets the new request id, which the
  // shared record then keeps (the exit step reports it). At the end, false on isLoading, then a TalvexError
  // goes to `error` (the pages stay and the call may be made again), another failure ends there,
  // and success fires navigationPublisher with the password step's card. A tap while a call is
  // still running is ignored, so one tap opens at most one request.
  void initializeRequest();
  // Whether an initialize call is running.
  bool isInitializing() const { return isRequestInFlight(); }

 private:
  void finishInitializeRequest(const platform::reactive::Completion& completion);

  const std::shared_ptr<AppConfigurationsViewModel> configurationViewModel_;
  const std::shared_ptr<InitializeRequestUseCase> initializeRequestUseCase_;
  const std::optional<std::string> hostRequestId_;
  std::vector<StepTypeModel> tutorialSteps_;
  const NavigationSubject navigationPublisher_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_APP_TUTORIAL_TUTORIAL_VIEW_MODEL_H_
