/*
 * Builds and runs the screen where the applicant picks a national ID or a passport. It draws two
 * tappable cards, and a tap sends a SelectionChanged input to the view model and restyles both
 * cards. Continue sends SubmitTapped. When the view model publishes its success output, the screen
 * pushes the chosen document's pre-scan screen. The view model is the only store of the choice,
 * and the controller reads it back both to ignore repeat taps and to pick the next screen.
 */
#include "TalvexFramework/steps/documents_face/personal_confirmation/national_id_or_passport_view_controller.h"

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/bundle/storyboards.h"
#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/engine/step_screen_registry.h"
#include "TalvexFramework/steps/documents_face/national_id/national_id_pre_scan_view_controller.h"
#include "TalvexFramework/steps/documents_face/passport/passport_pre_scan_view_controller.h"
#include "TalvexFramework/uikit/base/bind_outputs.h"
#include "TalvexFramework/uikit/controls/internal/regular_font.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/navigation_controller.h"

namespace talvex {

namespace ui = platform::ui;

namespace {

// Makes one label for this screen. numberOfLines 0 lets the text wrap over as many lines as the
// frame's height allows.
std::shared_ptr<ui::UILabel> label(const char* id, ui::CGRect frame, const std::string& text, double size) {
  auto made = std::make_shared<ui::UILabel>(frame);
  made->accessibilityIdentifier = id;
  made->text = text;
  made->font = internal::regularFontOrSystem(size, size);
  made->numberOfLines = 0;
  return made;
}

}  // namespace

// The error and loading subjects given here are the ones the base class binds, in bindError and
// bindLoading, to show errors and the spinner.
NationalIdOrPassportViewController::NationalIdOrPassportViewController()
    : screenViewModel_(std::make_shared<NationalIdOrPassportViewModel>(
          TalvexErrorSubject(), LoadingSubject(),
          DIContainer::shared().resolve<SelectPersonaliConfirmationsUseCase>("SelectPersonaliConfirmationsUseCase"))) {}

// Lays out the whole screen with fixed frames. It runs from viewDidLoad after the bindings are
// made, and the view model's outputs only touch the view model and the navigation stack, not these
// views.
void NationalIdOrPassportViewController::buildViews() {
  const auto& root = view();
  titleLbl = label("titleLbl", {24, 100, 342, 40}, localized("choosePersonalConfirmation"), 20);
  // Each card: its background, its bordered panel, and on the panel the tinted icon background with
  // the card's icon over it.
  auto card = [&](const char* backgroundId, const char* panelId, double top, const char* iconBackgroundId,
                  const char* iconId, const char* iconImage) {
    // The panel is inset 8 points inside the 342×150 background, which gives 326×134. The icon
    // background sits at x 254 on the panel, and the 32-point icon is centred on the 56-point
    // background: 254 + 12 = 266 and 16 + 12 = 28.
    auto background = std::make_shared<ui::UIView>(ui::CGRect{24, top, 342, 150});
    background->accessibilityIdentifier = backgroundId;
    auto panel = std::make_shared<ui::UIView>(ui::CGRect{8, 8, 326, 134});
    panel->accessibilityIdentifier = panelId;
    panel->isUserInteractionEnabled = false;
    auto iconBackground = std::make_shared<ui::UIImageView>(ui::CGRect{254, 16, 56, 56});
    iconBackground->accessibilityIdentifier = iconBackgroundId;
    iconBackground->image = platform::graphics::UIImage::named("cardIconBackground", frameworkBundle().get());
    auto icon = std::make_shared<ui::UIImageView>(ui::CGRect{266, 28, 32, 32});
    icon->accessibilityIdentifier = iconId;
    icon->image = platform::graphics::UIImage::named(iconImage, frameworkBundle().get());
    panel->addSubview(iconBackground);
    panel->addSubview(icon);
    background->addSubview(panel);
    root->addSubview(background);
    return std::tuple{background, panel, iconBackground, icon};
  };
  // The national ID card's background starts at y 170 and ends at 320. The passport card starts at
  // 360, so the separator at y 340 falls in the gap between them.
  std::tie(nationalIdBackgroundView, nationalIdView, nationalIdIconBackground, infoIconImageView) = card(
      "nationalIdBackgroundView", "nationalIdView", 170, "nationalIdIconBackground", "infoIconImageView", "idCardIcon");
  std::tie(passportBackgroundView, passportView, passportIconBackground, passportInfoIconImageView) =
      card("passportBackgroundView", "passportView", 360, "passportIconBackground", "passportInfoIconImageView",
           "passportIcon");
  // Both cards' text is kept to x 16–246 of the panel, clear of the icon area that starts at x
  // 254.
  idTextLbl = label("idTextLbl", {16, 16, 230, 24}, localized("nationalId"), 14);
  nationalIdDescriptionLbl =
      label("nationalIdDescriptionLbl", {16, 48, 230, 60}, localized("nationalIdDescription"), 12);
  nationalIdView->addSubview(idTextLbl);
  nationalIdView->addSubview(nationalIdDescriptionLbl);
  passportTextLbl = label("passportTextLbl", {16, 16, 230, 24}, localized("passport"), 14);
  passportDescription = label("passportDescription", {16, 48, 230, 60}, localized("passportDescription"), 12);
  passportView->addSubview(passportTextLbl);
  passportView->addSubview(passportDescription);
  seperatorView = std::make_shared<ui::UIView>(ui::CGRect{24, 340, 342, 1});
  seperatorView->accessibilityIdentifier = "seperatorView";
  seperatorView->backgroundColor = primaryColor();
  startButton = std::make_shared<CustomButton>(ui::CGRect{24, 740, 342, 50});
  startButton->accessibilityIdentifier = "startButton";
  root->addSubview(titleLbl);
  root->addSubview(seperatorView);
  root->addSubview(startButton);
}

void NationalIdOrPassportViewController::viewDidLoad() {
  // This must be set before BaseViewController::viewDidLoad. The base class calls bind(), and the
  // loading and error bindings do nothing while viewModel is null.
  viewModel = screenViewModel_;
  BaseViewController::viewDidLoad();
  buildViews();
  // The start button and both tap recognizers target this shared pointer to the controller.
  auto self = sharedAs<NationalIdOrPassportViewController>();
  startButton->setTitle(localized("continue"), ui::UIControlState::normal);
  startButton->addTarget(self, &NationalIdOrPassportViewController::startButtonAction, ui::touchUpInside);
  auto nationalIdTap = std::make_shared<ui::UITapGestureRecognizer>();
  nationalIdTap->addTarget(self, &NationalIdOrPassportViewController::nationalIdClicked);
  nationalIdBackgroundView->addGestureRecognizer(nationalIdTap);
  auto passportTap = std::make_shared<ui::UITapGestureRecognizer>();
  passportTap->addTarget(self, &NationalIdOrPassportViewController::passportClickedClicked);
  passportBackgroundView->addGestureRecognizer(passportTap);
  // Until the first tap, neither card is selected. Both panels get the faint grey border, and all
  // four labels are drawn at 60% opacity.
  const auto unselected = ui::UIColor::lightGray().withAlphaComponent(0.2);
  passportView->layer().borderColor = unselected;
  nationalIdView->layer().borderColor = unselected;
  idTextLbl->textColor = primaryColor().withAlphaComponent(0.6);
  passportTextLbl->textColor = primaryColor().withAlphaComponent(0.6);
  nationalIdDescriptionLbl->textColor = textColor().withAlphaComponent(0.6);
  passportDescription->textColor = textColor().withAlphaComponent(0.6);
  for (const auto& icon : {infoIconImageView, passportInfoIconImageView}) {
    // Template rendering makes the image draw only in the tint colour, so the tint set on the next
    // line takes effect. A card with no image is only tinted.
    if (icon->image) icon->image = icon->image->withRenderingMode(ui::UIImageRenderingMode::alwaysTemplate);
    icon->setTintColor(secondaryColor());
  }
  for (const auto& icon : {nationalIdIconBackground, passportIconBackground}) {
    if (icon->image) icon->image = icon->image->withRenderingMode(ui::UIImageRenderingMode::alwaysTemplate);
    icon->setTintColor(primaryColor().withAlphaComponent(0.05));
  }
}

// Called from the base class's viewDidLoad. It repeats the base bindings and then maps each output
// of the view model to navigateToDocumentScan.
void NationalIdOrPassportViewController::bind() {
  bindError();
  bindLoading();
  bindOutputs(
      *this, screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables),
      [](const auto& self, const NationalIdOrPassportOutput::Value&) { self->navigateToDocumentScan(); },
      WhenScreenGone::drop);
}

void NationalIdOrPassportViewController::nationalIdClicked() {
  platform::dispatch::assertOnMainQueue();
  // This ignores a tap on the card that is already chosen. With no choice yet, an empty optional
  // compared to true is false, so the first tap always goes through.
  if (screenViewModel_->isNationalId() == true) return;
  input_.send(NationalIdOrPassportInput::SelectionChanged{true});
  applySelectedStyle(true);
}

void NationalIdOrPassportViewController::passportClickedClicked() {
  platform::dispatch::assertOnMainQueue();
  // This mirrors nationalIdClicked. An empty choice compared to false is false, so a first tap on
  // the passport card goes through.
  if (screenViewModel_->isNationalId() == false) return;
  input_.send(NationalIdOrPassportInput::SelectionChanged{false});
  applySelectedStyle(false);
}

// This only sends the input. The view model ignores it when no card has been chosen.
void NationalIdOrPassportViewController::startButtonAction() { input_.send(NationalIdOrPassportInput::SubmitTapped{}); }

// Restyles both cards for the new choice. The chosen card's labels get full colour and its border
// is cleared. The other card's labels go back to 60% opacity, its grey border returns, and the
// shadow settings on its background are reset.
void NationalIdOrPassportViewController::applySelectedStyle(bool isNationalId) {
  const auto& chosenBackground = isNationalId ? nationalIdBackgroundView : passportBackgroundView;
  const auto& otherBackground = isNationalId ? passportBackgroundView : nationalIdBackgroundView;
  const auto& chosenPanel = isNationalId ? nationalIdView : passportView;
  const auto& otherPanel = isNationalId ? passportView : nationalIdView;
  (isNationalId ? idTextLbl : passportTextLbl)->textColor = primaryColor();
  (isNationalId ? nationalIdDescriptionLbl : passportDescription)->textColor = textColor();
  (isNationalId ? passportTextLbl : idTextLbl)->textColor = primaryColor().withAlphaComponent(0.6);
  (isNationalId ? passportDescription : nationalIdDescriptionLbl)->textColor = textColor().withAlphaComponent(0.6);
  chosenBackground->backgroundColor = ui::UIColor::clear();
  chosenBackground->layer().cornerRadius = 12;
  // The 12-point corner radius on the panel is set here only when the passport is chosen.
  if (!isNationalId) chosenPanel->layer().cornerRadius = 12;
  chosenPanel->layer().borderColor = ui::UIColor::clear();
  otherPanel->layer().borderColor = ui::UIColor::lightGray().withAlphaComponent(0.2);
  otherBackground->backgroundColor = ui::UIColor::clear();
  otherBackground->layer().shadowPath = ui::UIBezierPath::rect(otherBackground->bounds());
  otherBackground->layer().shadowRadius = 0;
  moveSelectionShadow(chosenBackground);
}

void NationalIdOrPassportViewController::moveSelectionShadow(const std::shared_ptr<ui::UIView>& to) {
  // The one highlight moves to the chosen card.
  auto path = ui::UIBezierPath::roundedRect(to->bounds(), 12);
  shadowLayer->path = path;
  shadowLayer->fillColor = appBackgroundColor();
  shadowLayer->shadowColor = primaryColor();
  shadowLayer->shadowPath = path;
  shadowLayer->shadowOffset = {0, 0};
  shadowLayer->shadowOpacity = 0.5;
  shadowLayer->shadowRadius = 5;
  // Inserting at index 0 puts the highlight beneath the card's other sublayers, so the panel is
  // drawn over it. Because the path comes from the target's bounds, the highlight matches
  // whichever card it is moved to.
  to->layer().insertSublayer(shadowLayer, 0);
}

// Runs on the view model's success output. With no choice or no navigation controller it does
// nothing. If the chosen screen cannot be opened, it shows a "somethingWentWrong" error instead of
// pushing.
void NationalIdOrPassportViewController::navigateToDocumentScan() {
  platform::dispatch::assertOnMainQueue();
  auto chosen = screenViewModel_->isNationalId();
  if (!chosen) return;
  auto navigation = navigationController();
  if (!navigation) return;
  auto next = openStepScreen(*chosen ? "NationalIdPreScanViewController" : "PassportPreScanViewController");
  if (!next) {
    showError(std::make_shared<UnExpectedError>("somethingWentWrong"));
    return;
  }
  navigation->pushViewController(next, true);
}

}  // namespace talvex
