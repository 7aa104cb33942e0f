/*
 * Shows the forget steps as a two-column grid of cards, built in code inside the nib's container
 * view, with this screen as the grid's data source and delegate. viewDidLoad hands the view model
 * to the base screen, sends GetSteps, styles the text, image and exit button, and builds the grid.
 * bind copies each StepsFetched list into `shownSteps_` and reloads the grid. Every grid callback
 * reads `shownSteps_`, so a list not yet received gives no cards. A tapped card pushes the
 * national-id screen carrying that card's step kind.
 */
#include "TalvexFramework/flows/authentication_forget/forget_feature_steps_view_controller.h"

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/appearance/theme_fonts.h"
#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/flows/authentication_forget/custom_forget_cell.h"
#include "TalvexFramework/flows/authentication_forget/forget_national_id_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/forget_use_cases.h"
#include "TalvexFramework/steps/contact_credentials/contact_steps/scene_views.h"
#include "TalvexFramework/uikit/base/bind_outputs.h"
#include "TalvexFramework/uikit/base/finish_with_failure.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/graphics/image.h"
#include "platform/ui/gesture_recognizer.h"
#include "platform/ui/layout_constraint.h"
#include "platform/ui/navigation_controller.h"

namespace talvex {

namespace ui = platform::ui;

ForgetFeatureStepsViewController::ForgetFeatureStepsViewController(
    std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle)
    : BaseViewController(std::move(nibName), std::move(bundle)),
      screenViewModel_(std::make_shared<ForgetFeatureStepsViewModel>(
          DIContainer::shared().resolve<GetForgetConfigurationsUseCase>("GetForgetConfigurationsUseCase"))) {}

void ForgetFeatureStepsViewController::viewDidLoad() {
  // Set before the base viewDidLoad, so the base screen works on this screen's view model from its
  // own setup on; GetSteps goes out only after that setup.
  viewModel = screenViewModel_;
  BaseViewController::viewDidLoad();
  input_.send(ForgetStepsInput::GetSteps{});
  auto self = sharedAs<ForgetFeatureStepsViewController>();
  contact_steps::attachDismissKeyboard(self);
  if (auto text = textLbl.lock()) {
    text->text = localized("forgetText");
    text->font = contact_steps::fontOrSystem(regularFont(), 15);
    text->textColor = textColor();
  }
  if (auto image = imageV.lock()) {
    // The image is re-rendered as a template so the tint colour set next replaces its own colours;
    // an outlet with no image is only tinted.
    if (image->image) image->image = image->image->withRenderingMode(ui::UIImageRenderingMode::alwaysTemplate);
    image->setTintColor(primaryColor());
  }
  setupGrid();
  if (auto exit = exitButton.lock()) {
    exit->setTitle(localized("exit"), ui::UIControlState::normal);
    exit->addTarget(self, &ForgetFeatureStepsViewController::exitButtonAction, ui::touchUpInside);
  }
}

void ForgetFeatureStepsViewController::setupGrid() {
  auto container = collectionViewContainer.lock();
  if (!container) return;
  // Each square side is half of what is left once 48 points are taken from the container width: a
  // 375-point container gives (375 - 48) / 2 = 163.5.
  const ui::CGFloat side = (container->frame().width() - 48) / 2;
  ui::UICollectionViewFlowLayout layout;
  layout.sectionInset = {.top = 30, .left = 16, .bottom = 16, .right = 16};
  layout.itemSize = {side, side};
  // The grid starts with the container's frame at this moment; the constraints below pin it to the
  // container's edges so it follows later size changes.
  collectionView_ = std::make_shared<ui::UICollectionView>(container->frame(), layout);
  collectionView_->accessibilityIdentifier = "collectionView";
  auto self = sharedAs<ForgetFeatureStepsViewController>();
  collectionView_->dataSource = std::static_pointer_cast<ui::UICollectionViewDataSource>(self);
  collectionView_->delegate = std::static_pointer_cast<ui::UICollectionViewDelegate>(self);
  collectionView_->backgroundColor = ui::UIColor::clear();
  collectionView_->contentInset = {};
  collectionView_->registerCell(CustomForgetCell::kReuseIdentifier, [] { return CustomForgetCell::make(); });
  container->addSubview(collectionView_);
  collectionView_->translatesAutoresizingMaskIntoConstraints = false;
  ui::NSLayoutConstraint::activate({
      collectionView_->leadingAnchor().constraint(container->leadingAnchor()),
      collectionView_->topAnchor().constraint(container->topAnchor()),
      collectionView_->trailingAnchor().constraint(container->trailingAnchor()),
      collectionView_->bottomAnchor().constraint(container->bottomAnchor()),
  });
  // The frame is matched to the container's bounds, in the container's own coordinates, replacing
  // the container frame given at creation.
  collectionView_->setFrame(container->bounds());
}

void ForgetFeatureStepsViewController::bind() {
  bindError();
  bindLoading();
  bindOutputs(*this, screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables),
              [](const std::shared_ptr<ForgetFeatureStepsViewController>& self, const ForgetStepsOutput::Type& output) {
                // StepsFetched is the only output kind, so std::get always finds it; the grid
                // reloads only once setupGrid has made it.
                self->shownSteps_ = std::get<ForgetStepsOutput::StepsFetched>(output).steps;
                if (self->collectionView_) self->collectionView_->reloadData();
              });
}

void ForgetFeatureStepsViewController::exitButtonAction() {
  platform::dispatch::assertOnMainQueue();
  // The applicant leaves without a message on the screen: the host hears it before the close.
  finishClosedByApplicant(sharedAs<ui::UIViewController>());
}

void ForgetFeatureStepsViewController::dismissKeyboard() { view()->endEditing(true); }

int ForgetFeatureStepsViewController::numberOfItemsInSection(ui::UICollectionView&, int) {
  // No reply yet means no cards.
  return shownSteps_ ? static_cast<int>(shownSteps_->size()) : 0;
}

std::shared_ptr<ui::UICollectionViewCell> ForgetFeatureStepsViewController::cellForItemAt(
    ui::UICollectionView& collectionView, ui::IndexPath indexPath) {
  // A dequeued cell of another type gives a null cell instead of a misconfigured one.
  auto cell = std::dynamic_pointer_cast<CustomForgetCell>(
      collectionView.dequeueReusableCell(CustomForgetCell::kReuseIdentifier, indexPath));
  if (!cell) return nullptr;
  // Appended piece by piece: GCC 12 reports a false -Warray-bounds for `std::string(...) + "literal"`.
  cell->accessibilityIdentifier =
      std::string(CustomForgetCell::kReuseIdentifier).append(".").append(std::to_string(indexPath.row));
  // A row outside the list configures the cell with no kind instead of reading past the end.
  std::optional<TalvexForgetTypes> kind;
  if (shownSteps_ && indexPath.row >= 0 && indexPath.row < static_cast<int>(shownSteps_->size())) {
    kind = (*shownSteps_)[static_cast<std::size_t>(indexPath.row)].updateStepId;
  }
  cell->configure(kind);
  return cell;
}

std::optional<ui::CGSize> ForgetFeatureStepsViewController::sizeForItemAt(ui::UICollectionView&,
                                                                          const ui::UICollectionViewFlowLayout&,
                                                                          ui::IndexPath indexPath) {
  auto container = collectionViewContainer.lock();
  const ui::CGFloat width = container ? container->frame().width() : 0;
  const ui::CGFloat side = (width - 48) / 2;
  // The fifth card spans the row: a 375-point container gives 343 by 163.5, and the other cards
  // 163.5 square. The 32 is the left and right section insets together.
  if (indexPath.row == 4) return ui::CGSize{width - 32, side};
  return ui::CGSize{side, side};
}

void ForgetFeatureStepsViewController::didSelectItemAt(ui::UICollectionView&, ui::IndexPath indexPath) {
  platform::dispatch::assertOnMainQueue();
  // Without a navigation controller the tap does nothing.
  auto navigation = navigationController();
  if (!navigation) return;
  // The next screen is pushed for any row; a row outside the list leaves its forgetStep empty.
  auto next = std::make_shared<NationalIdForgetAuthenticationViewController>(
      std::string("NationalIdForgetAuthenticationViewController"), frameworkBundle());
  if (shownSteps_ && indexPath.row >= 0 && indexPath.row < static_cast<int>(shownSteps_->size())) {
    next->forgetStep = (*shownSteps_)[static_cast<std::size_t>(indexPath.row)].updateStepId;
  }
  navigation->pushViewController(next, true);
}

}  // namespace talvex
