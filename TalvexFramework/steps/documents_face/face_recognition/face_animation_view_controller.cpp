/*
 * Drives the face-match result screen. The constructor builds the view model with the approval use
 * case, the customer data and the step engine. viewDidLoad gives that view model to the base
 * screen, then fills the picture, the text and the buttons from `model`. bind sends the view
 * model's approval output on to the step engine. A matched reply makes the main button send an
 * approval input, and an unmatched one makes it report the shown text as a failure; rescan pops
 * back to the pre-scan screen.
 */
#include "TalvexFramework/steps/documents_face/face_recognition/face_animation_view_controller.h"

#include <string>

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/fatal_error.h"
#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/engine/app_configurations_view_model.h"
#include "TalvexFramework/steps/documents_face/face_recognition/face_recognition_use_cases.h"
#include "TalvexFramework/uikit/base/bind_outputs.h"
#include "TalvexFramework/uikit/base/finish_with_failure.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/navigation_controller.h"

namespace talvex {

namespace ui = platform::ui;

namespace {

// Each screen gets new error and loading subjects, so events from another screen's requests do not
// reach this one.
std::shared_ptr<FaceAnimationViewModel> makeViewModel() {
  auto& container = DIContainer::shared();
  auto approve = container.resolve<ApproveFaceImageUseCase>("ApproveFaceImageUseCase");
  auto engine = AppConfigurationsViewModel::shared();
  auto customerSharedData = container.resolve<CustomerSharedData>("CustomerSharedData");
  return std::make_shared<FaceAnimationViewModel>(TalvexErrorSubject(), LoadingSubject(), std::move(approve),
                                                  std::move(customerSharedData), std::move(engine));
}

// A missing outlet stops at once with a fatal error that names it, instead of failing later on a
// null view.
template <class T>
std::shared_ptr<T> require(const std::weak_ptr<T>& outlet, const char* name) {
  auto view = outlet.lock();
  if (!view) fatalError(std::string("FaceAnimationViewController: ") + name + " is not connected");
  return view;
}

}  // namespace

FaceAnimationViewController::FaceAnimationViewController()
    : BaseViewController(std::string("FaceAnimationViewController"), frameworkBundle()),
      screenViewModel_(makeViewModel()) {}

void FaceAnimationViewController::viewDidLoad() {
  // Assigned before the base class's viewDidLoad runs, so the base screen already holds this view
  // model when it loads.
  viewModel = screenViewModel_;
  BaseViewController::viewDidLoad();
  // This runs after the base load; configureResult needs the outlets connected and `model` already
  // set by the pushing screen.
  configureResult();
}

void FaceAnimationViewController::bind() {
  bindError();
  bindLoading();
  // ImageApprovedSuccessfully is the only output case, so each output moves on to the next step
  // without being inspected.
  bindOutputs(*this, screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables),
              [](const auto& self, const FaceAnimationOutput&) { self->continueToNextStep(); });
}

void FaceAnimationViewController::configureResult() {
  platform::dispatch::assertOnMainQueue();
  // With no upload reply there is no outcome to show, so the screen stops rather than picking one.
  if (!model) fatalError("FaceAnimationViewController: no selfie upload reply was given");
  auto label = require(textLbl, "textLbl");
  auto pictures = require(animationView, "animationView");
  auto approveExit = require(approveExitButton, "approveExitButton");
  auto rescan = require(rescanButton, "rescanButton");
  // This one flag decides every branch below: the picture's outcome, the text, whether rescan is
  // visible, and what the main button does.
  const bool matched = model->photoMatched();
  pictures->isSuccess = matched;
  rescan->setTitle(localized("rescan"), ui::UIControlState::normal);
  const auto self = sharedAs<FaceAnimationViewController>();
  if (matched) {
    rescan->setHidden(true);
    label->text = localized("ekycSuccessfullyDone");
    approveExit->setTitle(localized("continue"), ui::UIControlState::normal);
    approveExit->addTarget(self, &FaceAnimationViewController::approveButtonAction, ui::UIControlEvents::touchUpInside);
  } else {
    rescan->setHidden(false);
    // The gateway's message as it came; it is no key of the tables.
    label->text = model->message ? *model->message : localized("someThingWentWrong");
    approveExit->setTitle(localized("exit"), ui::UIControlState::normal);
    approveExit->addTarget(self, &FaceAnimationViewController::exitAction, ui::UIControlEvents::touchUpInside);
  }
}

// The view model ignores this while an approval is in flight, so repeated taps send only one
// request.
void FaceAnimationViewController::approveButtonAction() { input_.send(FaceAnimationViewModel::ApproveImage{}); }

void FaceAnimationViewController::exitAction() {
  platform::dispatch::assertOnMainQueue();
  // The host hears the message the applicant saw before the framework closes.
  auto label = textLbl.lock();
  // The text is read at tap time. A released label or unset text falls back to the same generic
  // localized message that configureResult uses.
  const std::string shown = label && label->text ? *label->text : localized("someThingWentWrong");
  finishWithFailure(TalvexError(shown), sharedAs<ui::UIViewController>());
}

void FaceAnimationViewController::rescanButtonAction() {
  // With no navigation controller the tap does nothing.
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

void FaceAnimationViewController::continueToNextStep() {
  platform::dispatch::assertOnMainQueue();
  // Uses the engine captured when the view model was built; if it is null, nothing happens and the
  // screen stays.
  if (const auto& engine = screenViewModel_->configurationViewModel()) {
    engine->navigateToNextStep(sharedAs<ui::UIViewController>());
  }
}

}  // namespace talvex
