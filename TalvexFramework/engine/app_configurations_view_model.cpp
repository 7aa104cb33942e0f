#include "TalvexFramework/engine/app_configurations_view_model.h"

#include <algorithm>
#include <utility>

#include "TalvexFramework/core/fatal_error.h"
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/core/state/globales.h"
#include "TalvexFramework/engine/get_current_step_use_case.h"
#include "TalvexFramework/engine/internal/step_screens.h"
#include "TalvexFramework/networking/api/api_manager_protocol.h"
#include "TalvexFramework/networking/errors/talvex_error.h"
#include "TalvexFramework/networking/startup/splash_request.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "TalvexFramework/uikit/base/custom_popup_vc.h"
#include "TalvexFramework/uikit/base/finish_with_failure.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/navigation_controller.h"

namespace talvex {

using platform::dispatch::DispatchQueue;
using platform::reactive::Completion;

namespace {

std::mutex sharedMutex;
std::shared_ptr<AppConfigurationsViewModel>& sharedEngine() {
  static auto* engine = new std::shared_ptr<AppConfigurationsViewModel>();  // lives for the whole process
  return *engine;
}

bool hasStepId(const StepModel& step, std::int64_t id) { return step.stepType && rawValue(*step.stepType) == id; }

std::shared_ptr<const TalvexError> unexpectedError() {
  return std::make_shared<const UnExpectedError>("unExpectedError");
}

// Shows `error` on `screen` when it is a base screen; other screens have no popup to show it with.
void showErrorOn(const AppConfigurationsViewModel::ScreenPtr& screen, std::shared_ptr<const TalvexError> error) {
  if (auto base = std::dynamic_pointer_cast<BaseViewController>(screen)) base->showError(error);
}

// Whether the engine leaves the applicant on `screen` after a step that shows nothing: step screens
// keep their way on; the splash screen and the tutorial have none.
bool hasOwnWayOn(const AppConfigurationsViewModel::ScreenPtr& screen) {
  auto base = std::dynamic_pointer_cast<BaseViewController>(screen);
  return !base || base->hasOwnWayOn();
}

// The server's answer led only to steps that show nothing: asking again would get the same answer,
// so the applicant is told, and the popup's exit reports the failure to the host and closes.
void showDeadEndOn(const AppConfigurationsViewModel::ScreenPtr& screen) {
  auto base = std::dynamic_pointer_cast<BaseViewController>(screen);
  if (!base) return;
  std::weak_ptr<BaseViewController> weak = base;
  auto error = unexpectedError();
  auto exit = [weak, error](platform::ui::UIViewController&) {
    if (auto self = weak.lock()) finishWithFailure(*error, self);
  };
  CustomPopupVC::presentOver(*base, CustomPopupVC::make({.firstButtonAction = std::move(exit),
                                                         .firstButtonTitle = texts::exitText(),
                                                         .bodyText = error->message(),
                                                         .popupType = PopupType::error,
                                                         .hasCloseButton = false}));
}

// The current step could not be had on a screen with no way on of its own (the splash screen, the
// tutorial): "retry" asks for it again, "exit" reports the failure to the host and closes.
void showRetryOn(BaseViewController& screen, const std::shared_ptr<const TalvexError>& error,
                 const std::weak_ptr<AppConfigurationsViewModel>& weakEngine) {
  std::weak_ptr<BaseViewController> weak = screen.sharedAs<BaseViewController>();
  auto retry = [weak, weakEngine](platform::ui::UIViewController&) {
    auto self = weak.lock();
    auto engine = weakEngine.lock();
    if (self && engine) engine->fetchCurrentStep(self);
  };
  auto exit = [weak, error](platform::ui::UIViewController&) {
    if (auto self = weak.lock()) finishWithFailure(*error, self);
  };
  CustomPopupVC::presentOver(screen, CustomPopupVC::make({.firstButtonAction = std::move(retry),
                                                          .secondButtonAction = std::move(exit),
                                                          .firstButtonTitle = texts::retry(),
                                                          .secondButtonTitle = texts::exitText(),
                                                          .bodyText = error->message(),
                                                          .popupType = PopupType::error,
                                                          .hasCloseButton = false}));
}

}  // namespace

AppConfigurationsViewModel::AppConfigurationsViewModel(std::shared_ptr<GetCurrentStepUseCase> getCurrentStepUseCase,
                                                       std::shared_ptr<APIManagerProtocol> apiManager)
    : getCurrentStepUseCase_(std::move(getCurrentStepUseCase)), apiManager_(std::move(apiManager)) {}

std::shared_ptr<AppConfigurationsViewModel> AppConfigurationsViewModel::shared() {
  std::lock_guard lock(sharedMutex);
  auto& engine = sharedEngine();
  if (!engine) {
    auto& registry = DIContainer::shared();
    engine =
        std::make_shared<AppConfigurationsViewModel>(registry.resolve<GetCurrentStepUseCase>("GetCurrentStepUseCase"),
                                                     registry.resolve<APIManagerProtocol>("APIManagerProtocol"));
  }
  return engine;
}

std::shared_ptr<AppConfigurationsViewModel> AppConfigurationsViewModel::setShared(
    std::shared_ptr<AppConfigurationsViewModel> engine) {
  std::lock_guard lock(sharedMutex);
  sharedEngine().swap(engine);
  return engine;  // the replaced one
}

std::vector<StepModel> AppConfigurationsViewModel::configurationSteps() const {
  std::lock_guard lock(mutex_);
  return configurationSteps_;
}
void AppConfigurationsViewModel::setConfigurationSteps(std::vector<StepModel> steps) {
  std::lock_guard lock(mutex_);
  configurationSteps_ = std::move(steps);
}
std::vector<StepModel> AppConfigurationsViewModel::dynamicSteps() const {
  std::lock_guard lock(mutex_);
  return dynamicSteps_;
}
void AppConfigurationsViewModel::setDynamicSteps(std::vector<StepModel> steps) {
  std::lock_guard lock(mutex_);
  dynamicSteps_ = std::move(steps);
}
std::int64_t AppConfigurationsViewModel::currentStepId() const {
  std::lock_guard lock(mutex_);
  return currentStepId_;
}
AppConfigurationsViewModel::ScreenPtr AppConfigurationsViewModel::currentViewController() const {
  std::lock_guard lock(mutex_);
  return currentViewController_.lock();
}

void AppConfigurationsViewModel::dropShownStepsLocked(std::int64_t stepId) {
  // A step without a step type can never be shown, so it is dropped rather than left to stall the list.
  std::erase_if(dynamicSteps_, [stepId](const StepModel& step) { return !step.stepType || hasStepId(step, stepId); });
}

void AppConfigurationsViewModel::navigateToNextStep(const ScreenPtr& from) {
  platform::dispatch::assertOnMainQueue();
  std::optional<StepModel> next;
  {
    std::lock_guard lock(mutex_);
    currentViewController_ = from;
    dropShownStepsLocked(currentStepId_);
    if (!dynamicSteps_.empty()) next = dynamicSteps_.front();
  }
  if (!next) {
    if (movingOnServersAnswer_) {
      showDeadEndOn(from);
      return;
    }
    fetchCurrentStep(from);
    return;
  }
  navigate(*next, from);
}

void AppConfigurationsViewModel::navigate(const StepModel& to, const ScreenPtr& from) {
  platform::dispatch::assertOnMainQueue();
  const TalvexInitModel model = Globales::shared().requireInitModel();
  if (model.exitStep() && rawValue(*model.exitStep()) == currentStepId()) {
    auto screen = std::dynamic_pointer_cast<BaseViewController>(from);
    if (!screen) fatalError("The exit step was reached from a screen that is not a BaseViewController");
    screen->showStepSuccessPopup();
    return;
  }
  if (!to.stepType) return;
  const StepType type = *to.stepType;
  {
    std::lock_guard lock(mutex_);
    currentStepId_ = rawValue(type);
  }
  // The device is saved without a screen of its own: a step screen stays in front; for the splash
  // screen and the tutorial the engine moves on to the next step that has a screen.
  if (type == StepType::saveMobileDevice) {
    if (!hasOwnWayOn(from)) navigateToNextStep(from);
    return;
  }

  internal::StepScreens built = internal::buildStepScreens(type, to, model.forceDocumnetType());
  if (built.missing) {
    showErrorOn(from, unexpectedError());
    return;
  }
  if (built.screens.empty()) {
    // A personal-confirmation step with no document screen to show: it is done as it stands.
    navigateToNextStep(from);
    return;
  }
  auto navigation = from ? from->navigationController() : nullptr;
  if (!navigation) return;
  // Several screens go on at once: only the last push is animated, since a push is refused while
  // another transition is still running; for the same reason they wait for one that runs now.
  auto push = [navigation, screens = std::move(built.screens)] {
    for (const auto& screen : screens) navigation->pushViewController(screen, screen == screens.back());
  };
  if (auto coordinator = navigation->transitionCoordinator()) {
    coordinator->animate(nullptr, std::move(push));
  } else {
    push();
  }
}

void AppConfigurationsViewModel::handOver(const ScreenPtr& from, const std::optional<std::string>& hostRequestId) {
  platform::dispatch::assertOnMainQueue();
  if (dynamicSteps().empty()) return fetchCurrentStep(from);
  if (hostRequestId && !hostRequestId->empty()) {
    fetchCurrentStep(from);
  } else {
    navigateToNextStep(from);
  }
}

void AppConfigurationsViewModel::fetchCurrentStep(const ScreenPtr& from) {
  platform::dispatch::assertOnMainQueue();
  {
    std::lock_guard lock(mutex_);
    currentViewController_ = from;
  }
  DispatchQueue::main()->async([self = shared_from_this(), from] {
    auto screen = std::dynamic_pointer_cast<BaseViewController>(from);
    if (!screen) return;
    DispatchQueue::main()->async([screen] {
      const auto& loader = screen->activityIndicatorView();
      loader->removeFromSuperview();
      screen->view()->addSubview(loader);
    });
    std::weak_ptr<AppConfigurationsViewModel> weakSelf = self;
    std::weak_ptr<BaseViewController> weakScreen = screen;
    self->getCurrentStepUseCase_->execute({})
        .sink(
            // Hands its hold on the screen to the main queue, so the screen is never released on
            // the URL session's queue.
            [hold = screen, weakSelf](const Completion& completion) mutable {
              DispatchQueue::main()->async([screen = std::move(hold), completion, weakSelf] {
                screen->activityIndicatorView()->removeFromSuperview();
                if (!completion.isFailure()) return;
                // A reply that cannot be read is told to the applicant too, rather than leaving
                // the screen without a way on.
                auto error = std::dynamic_pointer_cast<const TalvexError>(completion.error());
                if (!error) error = unexpectedError();
                if (!screen->hasOwnWayOn() && !std::dynamic_pointer_cast<const AuthError>(error)) {
                  showRetryOn(*screen, error, weakSelf);
                  return;
                }
                screen->showError(error);
              });
            },
            [weakSelf, weakScreen](const GetCurrentStepResponseModel& reply) {
              auto engine = weakSelf.lock();
              auto screen = weakScreen.lock();
              if (engine && screen) engine->syncWithCurrentStep(reply, screen);
            })
        .store(self->cancellables_);
  });
}

void AppConfigurationsViewModel::syncWithCurrentStep(const GetCurrentStepResponseModel& response,
                                                     const std::shared_ptr<BaseViewController>& from) {
  const auto& current = response.currentStep;
  if (!current || !current->stepType) {
    finish(from);
    return;
  }
  const bool closed = response.status == 3;
  const std::int64_t currentId = rawValue(*current->stepType);
  const std::string loggedName = current->registrationStepName.value_or("");
  bool differs = false;
  {
    std::lock_guard lock(mutex_);
    differs = currentId != currentStepId_;
    if (differs && !closed) {
      auto match = std::find_if(dynamicSteps_.begin(), dynamicSteps_.end(),
                                [currentId](const StepModel& step) { return hasStepId(step, currentId); });
      if (match != dynamicSteps_.end()) dynamicSteps_.erase(dynamicSteps_.begin(), match);
    }
  }
  if (closed) {
    finish(from);
    return;
  }
  if (differs) {
    moveTo(*current, loggedName);
    return;
  }
  // A next step that cannot be shown ends the onboarding like no next step.
  if (!response.nextStep || !response.nextStep->stepType) {
    finish(from);
    return;
  }
  moveTo(*response.nextStep, loggedName);
}

void AppConfigurationsViewModel::moveTo(const StepModel& step, const std::string& loggedStepName) {
  // The log's outcome is dropped; the move happens whether or not it reaches the server.
  apiManager_->requestData(SplashRequest::logPayload(stepChangeLog(loggedStepName)), "")
      .sink([](const Completion&) {}, [](const platform::foundation::Data&) {})
      .store(cancellables_);
  DispatchQueue::main()->async([self = shared_from_this(), step] {
    ScreenPtr screen = self->currentViewController();
    if (!screen) return;
    // Moving past steps that show nothing must not end in asking the server again.
    self->movingOnServersAnswer_ = true;
    self->navigate(step, screen);
    self->movingOnServersAnswer_ = false;
    std::lock_guard lock(self->mutex_);
    self->dropShownStepsLocked(self->currentStepId_);
  });
}

void AppConfigurationsViewModel::finish(const std::shared_ptr<BaseViewController>& from) {
  DispatchQueue::main()->async([from] { from->showRegistrationSuccessPopup(); });
}

std::string AppConfigurationsViewModel::stepChangeLog(const std::string& stepName) {
  const std::string rule(39, '*');
  return "THE REQUEST\n" + rule + "\nEndpoint: GetCurrentRequest\nBODY:\n\"Added Step: " + stepName + "\"\n" + rule;
}

}  // namespace talvex
