/*
 * Drives the update hub. viewDidLoad wires the table, the keyboard-dismissing tap, the heading,
 * the picture and the hidden retry and exit controls, then asks the view model for the steps; bind
 * feeds the view model's outputs to handle. A fetched list reloads the table, whose rows and cells
 * read the view model's steps on each call; a tapped row asks for that step's authentication type,
 * and the answer pushes the matching gate. A failed list is kept in listFailure_, and retry and
 * exit are shown unless it is an AuthError. showError records which error its popup reports and
 * whether that popup's done button ran, which exitButtonAction reads to choose how to leave.
 */
#include "TalvexFramework/flows/update/update_feature_steps_view_controller.h"

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/config/talvex_error_model.h"
#include "TalvexFramework/core/fatal_error.h"
#include "TalvexFramework/core/helpers/overloaded.h"
#include "TalvexFramework/core/helpers/view_controller_extensions.h"
#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/core/state/globales.h"
#include "TalvexFramework/flows/update/gates/update_gate.h"
#include "TalvexFramework/flows/update/hub/update_step_table_view_cell.h"
#include "TalvexFramework/flows/update/hub/update_use_cases.h"
#include "TalvexFramework/uikit/base/bind_outputs.h"
#include "TalvexFramework/uikit/base/custom_popup_vc.h"
#include "TalvexFramework/uikit/base/finish_with_failure.h"
#include "TalvexFramework/uikit/controls/internal/style.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/gesture_recognizer.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/nib.h"

namespace talvex {

namespace ui = platform::ui;

namespace {

// Reuse identifier used both when registering the cell in viewDidLoad and when dequeuing it in
// cellForRowAt; the two must match.
constexpr const char* kCellIdentifier = "CustomCell";
// Fixed height given to the table in viewDidLoad, so every step row is the same height.
constexpr double kRowHeight = 65;

}  // namespace

// The view model is built with the screen, before any view loads, so all three use cases are
// resolved as soon as the hub exists.
UpdateFeatureStepsViewController::UpdateFeatureStepsViewController()
    : screenViewModel_(std::make_shared<UpdateFeatureStepsViewModel>(
          DIContainer::shared().resolve<GetUpdateConfigurationsUseCase>("GetUpdateConfigurationsUseCase"),
          DIContainer::shared().resolve<InitializeUpdateRequestUseCase>("InitializeUpdateRequestUseCase"),
          DIContainer::shared().resolve<GetUpdateAuthenticationTypeUseCase>("GetUpdateAuthenticationTypeUseCase"))) {}

// The storyboard scene's view: the decorative image, the heading, the list, and the two controls
// that only a list which could not be loaded shows.
void UpdateFeatureStepsViewController::loadView() {
  const auto bundle = frameworkBundle();
  // The gate nibs are registered while the hub's view loads, which is before any row tap can push
  // a gate.
  registerUpdateGateNibs();
  const auto views = ui::loadNibNamed(kUpdateFeatureStepsSceneNib, bundle.get(), this);
  // The scene's first top-level view becomes the hub's view; an empty nib or a null first view
  // stops through fatalError.
  if (views.empty() || !views.front()) fatalError("UpdateFeatureStepsViewController: the scene has no view");
  setView(views.front());
}

void UpdateFeatureStepsViewController::viewDidLoad() {
  // Handed to the base class before its viewDidLoad runs, so the base screen works with this same
  // view model.
  viewModel = screenViewModel_;
  BaseViewController::viewDidLoad();
  // input_ is a passthrough subject that keeps no value, so this first request reaches the view
  // model only if transform has already subscribed to input_.
  input_.send(UpdateFeatureStepsInput::GetSteps{});
  // The screen as a shared pointer, used as the table's delegate and data source and as the target
  // of the keyboard tap and both buttons.
  const auto self = sharedAs<UpdateFeatureStepsViewController>();
  if (auto table = stepsTableView.lock()) {
    table->rowHeight = kRowHeight;
    table->delegate = std::static_pointer_cast<ui::UITableViewDelegate>(self);
    table->dataSource = std::static_pointer_cast<ui::UITableViewDataSource>(self);
    table->registerCell(kCellIdentifier, [](const std::string& identifier) -> std::shared_ptr<ui::UITableViewCell> {
      return UpdateStepTableViewCell::make(ui::UITableViewCellStyle::defaultStyle, identifier);
    });
  }
  auto tap = std::make_shared<ui::UITapGestureRecognizer>();
  // With cancelsTouchesInView off, a tap still reaches the rows and buttons while it also
  // dismisses the keyboard.
  tap->cancelsTouchesInView = false;
  tap->addAction(dismissKeyboardAction(self));
  view()->addGestureRecognizer(tap);
  if (auto heading = textLbl.lock()) {
    heading->text = localized("youCanChooseOneOption");
    heading->textColor = textColor();
    heading->font = internal::regularFontOfSize(15);
  }
  if (auto picture = imageV.lock()) {
    // Template rendering makes the picture take the tint, so it is drawn in the primary color;
    // with no image only the tint is set.
    if (picture->image) picture->image = picture->image->withRenderingMode(ui::UIImageRenderingMode::alwaysTemplate);
    picture->setTintColor(primaryColor());
  }
  if (auto retry = retryButton.lock()) {
    retry->setTitle(localized("retry"), ui::UIControlState::normal);
    retry->addTarget(self, &UpdateFeatureStepsViewController::retryButtonAction, ui::touchUpInside);
  }
  if (auto leave = exitButton.lock()) {
    leave->setTitle(texts::exitText(), ui::UIControlState::normal);
    leave->addTarget(self, &UpdateFeatureStepsViewController::exitButtonAction, ui::touchUpInside);
  }
  // Retry and exit start hidden; only a failed list that is not an AuthError shows them.
  showListControls(false);
}

void UpdateFeatureStepsViewController::bind() {
  bindError();
  bindLoading();
  bindOutputs(*this, screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables),
              [](const std::shared_ptr<UpdateFeatureStepsViewController>& self,
                 const UpdateFeatureStepsViewModel::Output& output) { self->handle(output); });
}

void UpdateFeatureStepsViewController::handle(const UpdateFeatureStepsViewModel::Output& output) {
  platform::dispatch::assertOnMainQueue();
  std::visit(Overloaded{
                 [this](const UpdateFeatureStepsOutput::StepsFetched&) {
                   // Clearing the failure also makes retryButtonAction and exitButtonAction return
                   // early, since both need a kept failure.
                   listFailure_.reset();
                   showListControls(false);
                   if (auto table = stepsTableView.lock()) table->reloadData();
                 },
                 [this](const UpdateFeatureStepsOutput::AuthenticationTypeFetched& fetched) {
                   openAuthenticationScreen(fetched.type);
                 },
                 [this](const UpdateFeatureStepsOutput::StepsFailed& failed) {
                   // Kept for retry and exit, which act only while a failure is held.
                   listFailure_ = failed.failure;
                   // An AuthError ends the session through its own popup.
                   if (!std::dynamic_pointer_cast<const AuthError>(failed.failure)) showListControls(true);
                 },
             },
             output);
}

void UpdateFeatureStepsViewController::showError(const std::shared_ptr<const TalvexError>& error) {
  platform::dispatch::assertOnMainQueue();
  // A null error shows nothing and leaves the recorded popup state as it was.
  if (!error) return;
  // An AuthError goes to the base screen's popup and is not recorded, so shownError_ keeps
  // pointing at an earlier error.
  if (std::dynamic_pointer_cast<const AuthError>(error)) {
    BaseViewController::showError(error);
    return;
  }
  // Each new popup resets the flag; it turns true only when the done button of this popup runs.
  shownError_ = error;
  shownErrorReported_ = false;
  std::weak_ptr<UpdateFeatureStepsViewController> weak = sharedAs<UpdateFeatureStepsViewController>();
  // The done action tells the host's callback, when one is set, through talvexDidFail with the
  // error's message, then marks the error reported only if it is still the last one shown; the
  // weak capture keeps the popup from holding the screen alive.
  auto action = [weak, error](ui::UIViewController&) {
    auto model = Globales::shared().requireInitModel();
    if (const auto& listener = model.talvexCallback()) {
      listener->talvexDidFail(internal::makeErrorModel(error->message(), std::nullopt));
    }
    if (auto self = weak.lock(); self && self->shownError_ == error) self->shownErrorReported_ = true;
  };
  CustomPopupVC::presentOver(*this, CustomPopupVC::make({.firstButtonAction = std::move(action),
                                                         .firstButtonTitle = texts::done(),
                                                         .bodyText = error->message(),
                                                         .popupType = PopupType::error,
                                                         .hasCloseButton = true}));
}

void UpdateFeatureStepsViewController::showListControls(bool shown) {
  if (auto retry = retryButton.lock()) retry->setHidden(!shown);
  if (auto leave = exitButton.lock()) leave->setHidden(!shown);
}

void UpdateFeatureStepsViewController::retryButtonAction() {
  platform::dispatch::assertOnMainQueue();
  // Retry needs a kept failure and no request in flight, so quick repeated taps send only one
  // request at a time.
  if (!listFailure_ || screenViewModel_->isRequestInFlight()) return;
  input_.send(UpdateFeatureStepsInput::GetSteps{});
}

void UpdateFeatureStepsViewController::exitButtonAction() {
  platform::dispatch::assertOnMainQueue();
  if (!listFailure_) return;
  const auto self = sharedAs<ui::UIViewController>();
  // The pointers are compared, not the messages. Example: the list fails with error E, the popup
  // shows E and done is tapped; shownError_ and listFailure_ are both E and the flag is true, so
  // the hub is only dismissed. If done was never tapped, or a later error was shown,
  // finishWithFailure gets the failure.
  if (shownError_ == listFailure_ && shownErrorReported_) {
    dismissAfterRunningTransition(self);
  } else {
    finishWithFailure(*listFailure_, self);
  }
}

int UpdateFeatureStepsViewController::numberOfRowsInSection(ui::UITableView&, int) {
  const auto steps = screenViewModel_->updateSteps();
  // With no list loaded yet the table has no rows.
  return steps ? static_cast<int>(steps->size()) : 0;
}

std::shared_ptr<ui::UITableViewCell> UpdateFeatureStepsViewController::cellForRowAt(ui::UITableView& table,
                                                                                    ui::IndexPath indexPath) {
  auto cell = std::dynamic_pointer_cast<UpdateStepTableViewCell>(table.dequeueReusableCell(kCellIdentifier, indexPath));
  const auto steps = screenViewModel_->updateSteps();
  const auto row = static_cast<std::size_t>(indexPath.row);
  // A cell of another type, a missing list or a row past the list's end yields a blank plain cell
  // instead of reading out of range.
  if (!cell || !steps || row >= steps->size()) return std::make_shared<ui::UITableViewCell>();
  const auto type = (*steps)[row].updateStepId;
  // The row index makes each cell's identifier distinct, for example "UpdateStepTableViewCell.0"
  // for the first row.
  cell->accessibilityIdentifier = "UpdateStepTableViewCell." + std::to_string(indexPath.row);
  cell->text = updateTypeTitle(type);
  cell->imageName = updateTypeIconName(type);
  std::weak_ptr<UpdateFeatureStepsViewController> weak = sharedAs<UpdateFeatureStepsViewController>();
  // The tap keeps only the row index and reads the list again when it fires; if the list has
  // shrunk below that row since the cell was built, nothing is sent.
  cell->onTapped = [weak, row] {
    auto self = weak.lock();
    if (!self) return;
    const auto current = self->screenViewModel_->updateSteps();
    if (!current || row >= current->size()) return;
    // The answer comes back through handle as AuthenticationTypeFetched, which opens the gate.
    self->input_.send(UpdateFeatureStepsInput::GetAuthenticationType{(*current)[row].updateStepId});
  };
  cell->configure();
  return cell;
}

void UpdateFeatureStepsViewController::openAuthenticationScreen(UpdateAuthenticationType type) {
  platform::dispatch::assertOnMainQueue();
  // The step comes from the view model's selection, not from the output; with no selection or no
  // navigation controller nothing is pushed.
  const auto step = screenViewModel_->selectedType();
  auto navigation = navigationController();
  if (!step || !navigation) return;
  navigation->pushViewController(makeUpdateGate(type, *step), true);
}

// Without a navigation controller this does nothing.
void popToUpdateFeatureSteps(ui::UIViewController& screen) {
  auto navigation = screen.navigationController();
  if (!navigation) return;
  // A copy: each pop replaces the navigation controller's own list.
  const std::vector<std::shared_ptr<ui::UIViewController>> stack = navigation->viewControllers();
  for (const auto& controller : stack) {
    // Any update hub in the stack is popped to; with no hub in the stack nothing changes.
    if (std::dynamic_pointer_cast<UpdateFeatureStepsViewController>(controller)) {
      navigation->popToViewController(controller, true);
    }
  }
}

}  // namespace talvex
