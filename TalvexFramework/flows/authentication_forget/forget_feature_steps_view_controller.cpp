#include "TalvexFramework/flows/authentication_forget/forget_feature_steps_view_controller.h"

#include <iostream>

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/appearance/theme_fonts.h"
#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/flows/authentication_forget/forget_check_view_controllers.h"
#include "TalvexFramework/flows/authentication_forget/forget_use_cases.h"
#include "TalvexFramework/uikit/base/finish_with_failure.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/graphics/image.h"
#include "platform/ui/gesture_recognizer.h"
#include "platform/ui/layout_constraint.h"
#include "platform/ui/navigation_controller.h"

namespace talvex {

namespace ui = platform::ui;
using platform::dispatch::DispatchQueue;

namespace {

ui::UIFont regularFontOf(double size) {
  return ui::UIFont::named(regularFont(), size).value_or(ui::UIFont::systemFont(size));
}

struct Card {
  const char* title;
  const char* description;
  const char* icon;
};

Card cardOf(TalvexForgetTypes kind) {
  switch (kind) {
    case TalvexForgetTypes::phone:
      return {"forgetPhoneNumberTitle", "forgetPhoneDescription", "forgetPhoneNumberIcon"};
    case TalvexForgetTypes::email:
      return {"forgetEmailTitle", "forgetEmailDescription", "forgetEmailIcon"};
    case TalvexForgetTypes::device:
      return {"forgetIMEITitle", "forgetIMEIDescription", "forgetIMEIIcon"};
    case TalvexForgetTypes::location:
      return {"forgetLocationTitle", "forgetLocationDescription", "forgetLocationIcon"};
    case TalvexForgetTypes::password:
      return {"forgetPasswordTitle", "forgetPasswordDescription", "forgetPasswordIcon"};
  }
  return {"", "", ""};
}

ui::UIImagePtr templateImage(const char* name) {
  auto image = ui::UIImage::named(name, frameworkBundle().get());
  return image ? image->withRenderingMode(ui::UIImageRenderingMode::alwaysTemplate) : nullptr;
}

}  // namespace

// The card

std::shared_ptr<CustomForgetCell> CustomForgetCell::make() {
  auto cell = std::make_shared<CustomForgetCell>();
  cell->setup();
  return cell;
}

CustomForgetCell::CustomForgetCell() : UICollectionViewCell(ui::CGRect{}) {}

void CustomForgetCell::setup() {
  iconImageView->contentMode = ui::UIViewContentMode::scaleAspectFit;
  iconImageView->accessibilityIdentifier = "iconImageView";
  titleLabel->font = regularFontOf(14);
  titleLabel->textColor = primaryColor();
  titleLabel->textAlignment = ui::NSTextAlignment::center;
  titleLabel->numberOfLines = 1;
  titleLabel->accessibilityIdentifier = "titleLabel";
  descriptionLabel->font = regularFontOf(12);
  descriptionLabel->textColor = textColor();
  descriptionLabel->textAlignment = ui::NSTextAlignment::center;
  descriptionLabel->numberOfLines = 0;
  descriptionLabel->accessibilityIdentifier = "descriptionLabel";
  const auto& content = contentView();
  for (const std::shared_ptr<ui::UIView>& view :
       std::initializer_list<std::shared_ptr<ui::UIView>>{iconImageView, titleLabel, descriptionLabel}) {
    view->translatesAutoresizingMaskIntoConstraints = false;
    content->addSubview(view);
  }
  content->backgroundColor = appBackgroundColor();
  auto& layer = content->layer();
  layer.cornerRadius = 10;
  layer.borderWidth = 1;
  layer.borderColor = primaryColor().withAlphaComponent(0.2);
  layer.shadowColor = primaryColor().withAlphaComponent(0.2);
  layer.shadowOpacity = 0.5;
  layer.shadowRadius = 10;
  ui::NSLayoutConstraint::activate({
      iconImageView->centerXAnchor().constraint(content->centerXAnchor()),
      iconImageView->topAnchor().constraint(content->topAnchor(), 16),
      iconImageView->widthAnchor().constraint(50),
      iconImageView->heightAnchor().constraint(40),
      titleLabel->topAnchor().constraint(iconImageView->bottomAnchor(), 15),
      titleLabel->leadingAnchor().constraint(content->leadingAnchor(), 8),
      titleLabel->trailingAnchor().constraint(content->trailingAnchor(), -8),
      titleLabel->heightAnchor().constraint(15),
      descriptionLabel->topAnchor().constraint(titleLabel->bottomAnchor(), 15),
      descriptionLabel->leadingAnchor().constraint(content->leadingAnchor(), 8),
      descriptionLabel->trailingAnchor().constraint(content->trailingAnchor(), -8),
  });
}

void CustomForgetCell::configure(std::optional<TalvexForgetTypes> kind) {
  if (!kind) {
    iconImageView->image = nullptr;
    titleLabel->text = std::nullopt;
    descriptionLabel->text = std::nullopt;
    return;
  }
  const Card card = cardOf(*kind);
  iconImageView->image = templateImage(card.icon);
  iconImageView->setTintColor(primaryColor());
  titleLabel->text = localized(card.title);
  descriptionLabel->text = localized(card.description);
}

// The screen

ForgetFeatureStepsViewController::ForgetFeatureStepsViewController(
    std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle)
    : BaseViewController(std::move(nibName), std::move(bundle)),
      screenViewModel_(std::make_shared<ForgetFeatureStepsViewModel>(
          DIContainer::shared().resolve<GetForgetConfigurationsUseCase>("GetForgetConfigurationsUseCase"))) {}

void ForgetFeatureStepsViewController::viewDidLoad() {
  viewModel = screenViewModel_;
  BaseViewController::viewDidLoad();
  input_.send(ForgetStepsInput::GetSteps{});
  auto self = sharedAs<ForgetFeatureStepsViewController>();
  auto tap = std::make_shared<ui::UITapGestureRecognizer>();
  tap->addTarget(self, &ForgetFeatureStepsViewController::dismissKeyboard);
  tap->cancelsTouchesInView = false;
  view()->addGestureRecognizer(tap);
  if (auto text = textLbl.lock()) {
    text->text = localized("forgetText");
    text->font = regularFontOf(15);
    text->textColor = textColor();
  }
  if (auto image = imageV.lock()) {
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
  const ui::CGFloat side = (container->frame().width() - 48) / 2;
  ui::UICollectionViewFlowLayout layout;
  layout.sectionInset = {.top = 30, .left = 16, .bottom = 16, .right = 16};
  layout.itemSize = {side, side};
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
  collectionView_->setFrame(container->bounds());
}

void ForgetFeatureStepsViewController::bind() {
  bindError();
  bindLoading();
  std::weak_ptr<ForgetFeatureStepsViewController> weak = sharedAs<ForgetFeatureStepsViewController>();
  screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables)
      .receive(DispatchQueue::main())
      .sink([](const platform::reactive::Completion&) {},
            [weak](const ForgetStepsOutput::Type& output) {
              auto self = weak.lock();
              if (!self) {
                std::cout << "bind()" << std::endl;
                return;
              }
              self->shownSteps_ = std::get<ForgetStepsOutput::StepsFetched>(output).steps;
              if (self->collectionView_) self->collectionView_->reloadData();
            })
      .store(cancellables);
}

void ForgetFeatureStepsViewController::exitButtonAction() {
  platform::dispatch::assertOnMainQueue();
  // The applicant leaves without a message on the screen: the host hears it before the close.
  finishClosedByApplicant(sharedAs<ui::UIViewController>());
}

void ForgetFeatureStepsViewController::dismissKeyboard() { view()->endEditing(true); }

int ForgetFeatureStepsViewController::numberOfItemsInSection(ui::UICollectionView&, int) {
  return shownSteps_ ? static_cast<int>(shownSteps_->size()) : 0;
}

std::shared_ptr<ui::UICollectionViewCell> ForgetFeatureStepsViewController::cellForItemAt(
    ui::UICollectionView& collectionView, ui::IndexPath indexPath) {
  auto cell = std::dynamic_pointer_cast<CustomForgetCell>(
      collectionView.dequeueReusableCell(CustomForgetCell::kReuseIdentifier, indexPath));
  if (!cell) return nullptr;
  cell->accessibilityIdentifier = std::string(CustomForgetCell::kReuseIdentifier) + "." + std::to_string(indexPath.row);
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
  if (indexPath.row == 4) return ui::CGSize{width - 32, side};
  return ui::CGSize{side, side};
}

void ForgetFeatureStepsViewController::didSelectItemAt(ui::UICollectionView&, ui::IndexPath indexPath) {
  platform::dispatch::assertOnMainQueue();
  auto navigation = navigationController();
  if (!navigation) return;
  auto next = std::make_shared<NationalIdForgetAuthenticationViewController>(
      std::string("NationalIdForgetAuthenticationViewController"), frameworkBundle());
  if (shownSteps_ && indexPath.row >= 0 && indexPath.row < static_cast<int>(shownSteps_->size())) {
    next->forgetStep = (*shownSteps_)[static_cast<std::size_t>(indexPath.row)].updateStepId;
  }
  navigation->pushViewController(next, true);
}

}  // namespace talvex
