// The onboarding step engine: holds the tenant's step list and turns it, one step at a time, into
// screen pushes on the framework's navigation stack; stops at the host's exit step; and, when its
// own list is used up, asks the server for the request's current step, moving to the step that
// the server names (after sending the step-change log) or ending the onboarding with the
// registration success popup.
//
//   AppConfigurationsViewModel::shared()->navigateToNextStep(screen);   // when a step has succeeded
//
// A step that cannot be shown never blocks the applicant: steps without a step type are dropped,
// a personal-confirmation step without a document screen moves straight on, a device-saving step
// moves on when the caller is the splash screen or the tutorial (which offer no way on of their
// own; a step screen stays in front), and a screen that is not part of this build, or a
// current-step reply that cannot be read, ends in an error popup on the calling screen. When the
// server's answer leads only to steps that show nothing, the engine does not ask again: it shows
// the "unExpectedError" popup, whose exit reports the failure to the host.
//
// Thread contract: handOver, navigateToNextStep, navigate and fetchCurrentStep are called on the main queue,
// and every screen build, push, popup and loader change runs there. The current-step reply is
// handled on the URL session's queue (trim and log), which then hops to the main queue for the
// move or the finish. The fields sit behind a lock, so the start-up sequence may write the lists
// on the session queue; the lock is never held while the engine calls out (pushes, popups,
// requests).
#ifndef TALVEXFRAMEWORK_ENGINE_APP_CONFIGURATIONS_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_ENGINE_APP_CONFIGURATIONS_VIEW_MODEL_H_

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "TalvexFramework/core/steps/step_model.h"
#include "platform/reactive/cancellable.h"

namespace platform::ui {
class UIViewController;
}  // namespace platform::ui

namespace talvex {

class APIManagerProtocol;
class BaseViewController;
class GetCurrentStepUseCase;

class AppConfigurationsViewModel : public std::enable_shared_from_this<AppConfigurationsViewModel> {
 public:
  using ScreenPtr = std::shared_ptr<platform::ui::UIViewController>;

  AppConfigurationsViewModel(std::shared_ptr<GetCurrentStepUseCase> getCurrentStepUseCase,
                             std::shared_ptr<APIManagerProtocol> apiManager);

  // The engine of the current session. The first read builds one from the registry entries
  // "GetCurrentStepUseCase" and "APIManagerProtocol" (missing or of another type: fatal trap);
  // the registry set-up replaces it at every entry call. setShared(nullptr) makes the next read
  // build a new one. Returns the replaced engine.
  static std::shared_ptr<AppConfigurationsViewModel> shared();
  static std::shared_ptr<AppConfigurationsViewModel> setShared(std::shared_ptr<AppConfigurationsViewModel> engine);

  const std::shared_ptr<GetCurrentStepUseCase>& getCurrentStepUseCase() const { return getCurrentStepUseCase_; }
  const std::shared_ptr<APIManagerProtocol>& apiManager() const { return apiManager_; }

  // The whole step list as the server sent it; the engine never reads it.
  std::vector<StepModel> configurationSteps() const;
  void setConfigurationSteps(std::vector<StepModel> steps);
  // The steps still to be shown, in server order.
  std::vector<StepModel> dynamicSteps() const;
  void setDynamicSteps(std::vector<StepModel> steps);
  // The id of the step whose screen was shown last; 0 before the first.
  std::int64_t currentStepId() const;
  // The screen that last asked the engine to move on, while it exists.
  ScreenPtr currentViewController() const;

  // Takes the onboarding over from the start-up screens (the splash screen, or the tutorial when it
  // is shown): asks the server for the current step when the host named an existing request
  // (`hostRequestId`, the id of the host's record, never one that the tutorial's own initialize
  // call returned) or no step is left to show, else shows the first step.
  void handOver(const ScreenPtr& from, const std::optional<std::string>& hostRequestId);
  // Drops the finished step (every step of the id currentStepId, and every step without a step
  // type) and shows the first one left, or asks the server when none is left (unless the move
  // comes from the server's answer: then the dead-end popup instead).
  void navigateToNextStep(const ScreenPtr& from);
  // Asks the server for the request's current step and acts on the answer. The calling screen
  // shows its loader meanwhile, and any failure as an error popup; on the splash screen and the
  // tutorial, which have no way on of their own, that popup offers "retry" (asks again) and "exit"
  // (reports the failure, then closes), an AuthError "exit" alone. Does nothing for a caller that
  // is not a BaseViewController.
  void fetchCurrentStep(const ScreenPtr& from);
  // Shows one step on `from`'s navigation controller: the step success popup instead when the
  // step shown last is the host's exit step (`from` must then be a BaseViewController: fatal trap
  // otherwise); nothing for a step without a step type. currentStepId becomes the step's id before
  // anything is pushed; without a navigation controller nothing is shown. A screen not registered
  // in this build shows UnExpectedError("unExpectedError") on `from` when it is a base screen.
  void navigate(const StepModel& to, const ScreenPtr& from);
  // Acts on the server's current-step answer; runs on the queue the answer arrived on. Trims the
  // list and sends the step-change log there, then moves or finishes on the main queue.
  void syncWithCurrentStep(const GetCurrentStepResponseModel& response,
                           const std::shared_ptr<BaseViewController>& from);

  // The step-change log text for the answer's current step name: six lines, no final line feed.
  static std::string stepChangeLog(const std::string& stepName);

 private:
  // Removes the steps of id `stepId` and those without a step type; under mutex_.
  void dropShownStepsLocked(std::int64_t stepId);
  // Sends the log, then moves to `step` on the main queue.
  void moveTo(const StepModel& step, const std::string& loggedStepName);
  void finish(const std::shared_ptr<BaseViewController>& from);

  const std::shared_ptr<GetCurrentStepUseCase> getCurrentStepUseCase_;
  const std::shared_ptr<APIManagerProtocol> apiManager_;

  mutable std::mutex mutex_;
  std::vector<StepModel> configurationSteps_;
  std::vector<StepModel> dynamicSteps_;
  std::int64_t currentStepId_ = 0;
  // Held weakly: the screen holds the engine through its view model, and a strong hold both ways
  // would keep the whole flow alive after the framework is closed.
  std::weak_ptr<platform::ui::UIViewController> currentViewController_;
  platform::reactive::Cancellables cancellables_;
  // True while a move named by the server's answer runs (main queue only).
  bool movingOnServersAnswer_ = false;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_ENGINE_APP_CONFIGURATIONS_VIEW_MODEL_H_
