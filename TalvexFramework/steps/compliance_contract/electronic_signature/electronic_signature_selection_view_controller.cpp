/*
 * Builds and drives the electronic-signature choice screen. The constructor makes the view model
 * from the shared configuration and two use cases resolved by name. loadView builds the views in
 * code and stores them in the weak outlets; viewDidLoad then styles them. bind feeds the input
 * subject into the view model's transform and routes each output to handle. Card taps send
 * SelectionChanged and restyle the cards; Continue confirms in a popup before sending
 * SubmitTapped; Skip sends SkipTapped. Outputs either hand over to the step engine or push the
 * fields screen.
 */
#include "TalvexFramework/steps/compliance_contract/electronic_signature/electronic_signature_selection_view_controller.h"

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/bundle/storyboards.h"
#include "TalvexFramework/core/fatal_error.h"
#include "TalvexFramework/core/helpers/overloaded.h"
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/engine/app_configurations_view_model.h"
#include "TalvexFramework/steps/compliance_contract/electronic_signature/electronic_signature_fields_view_controller.h"
#include "TalvexFramework/steps/compliance_contract/required_outlet.h"
#include "TalvexFramework/uikit/base/bind_outputs.h"
#include "TalvexFramework/uikit/base/custom_popup_vc.h"
#include "TalvexFramework/uikit/controls/internal/style.h"
#include "TalvexFramework/uikit/controls/view_helpers.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/bezier_path.h"
#include "platform/ui/gesture_recognizer.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/screen.h"
#include "platform/ui/storyboard.h"

namespace talvex {

namespace ui = platform::ui;

namespace {

// Border of an unpicked card's frame, set for both cards in setupUI and restored by highlight() on
// the card that loses the pick.
const ui::UIColor kCardBorder = ui::UIColor::lightGray().withAlphaComponent(0.2);

}  // namespace

// The view model is made once per controller, and the const member means it is never replaced
// afterwards.
ElectronicSignatureSelectionViewController::ElectronicSignatureSelectionViewController()
    : screenViewModel_(std::make_shared<ElectronicSignatureSelectionViewModel>(
          AppConfigurationsViewModel::shared(),
          DIContainer::shared().resolve<InsertElectronicSignatureUseCase>("InsertElectronicSignatureUseCase"),
          DIContainer::shared().resolve<CheckCurrentRequestNationalIdUseCase>(
              "CheckCurrentRequestNationalIdUseCase"))) {}

// The scene's interface: the title, the two cards (each a tappable background holding its frame,
// icon, title and description), the separator and the two buttons.
void ElectronicSignatureSelectionViewController::loadView() {
  // All frames are fixed numbers against the screen bounds. Example: on a 390×844 screen the cards
  // are 342 wide, the separator sits at y 694, Continue at y 708 and Skip at y 768.
  const auto screen = ui::UIScreen::bounds();
  const double width = screen.size.width;
  const double height = screen.size.height;
  auto root = named<ui::UIView>("view", screen);
  auto title = named<ui::UILabel>("titleLbl", ui::CGRect{24, 64, width - 48, 32});
  root->addSubview(title);
  // Builds one card and returns its views in the same order they are assigned to the outlets
  // below. Cards are 120 high, so tops of 120 and 256 leave a 16-point gap.
  auto card = [&](double top, const char* background, const char* frame, const char* icon, const char* iconBackground,
                  const char* titleId, const char* descriptionId) {
    auto back = named<ui::UIView>(background, ui::CGRect{24, top, width - 48, 120});
    auto inner = named<CustomUIView>(frame, ui::CGRect{0, 0, width - 48, 120});
    inner->setBorderWidth(1);
    auto iconBack = named<ui::UIImageView>(iconBackground, ui::CGRect{16, 28, 64, 64});
    // Centres the 32-point icon in its 64-point background: x 16 + (64 − 32) / 2 = 32, and y 28 +
    // 16 = 44.
    auto iconView = named<ui::UIImageView>(icon, ui::CGRect{32, 44, 32, 32});
    // The labels start at x 96, right of the icon background (16 + 64 + 16). Their width of width
    // − 160 ends 16 points inside the card's right edge.
    auto cardTitle = named<ui::UILabel>(titleId, ui::CGRect{96, 28, width - 160, 24});
    auto description = named<ui::UILabel>(descriptionId, ui::CGRect{96, 56, width - 160, 40});
    // A value of 0 lets the description wrap over as many lines as its 40-point height holds.
    description->numberOfLines = 0;
    addSubviews(*inner, {iconBack, iconView, cardTitle, description});
    back->addSubview(inner);
    root->addSubview(back);
    return std::tuple{back, inner, iconView, iconBack, cardTitle, description};
  };
  auto [haveBack, haveFrame, haveIcon, haveIconBack, haveTitle, haveDescription] =
      card(120, "haveSignatureBackgroundView", "haveSignatureView", "infoIconImageView", "nationalIdIconBackground",
           "idTextLbl", "nationalIdDescriptionLbl");
  auto [applyBack, applyFrame, applyIcon, applyIconBack, applyTitle, applyDescription] =
      card(256, "applyForSignatureBackgroundView", "applyForSignatureView", "passportInfoIconImageView",
           "passportIconBackground", "passportTextLbl", "passportDescription");
  auto separator = named<ui::UIView>("seperatorView", ui::CGRect{24, height - 150, width - 48, 1});
  auto start = named<CustomButton>("startButton", ui::CGRect{24, height - 136, width - 48, 48});
  start->setCornerRadius(8);
  auto skip = named<CustomButton>("skipButton", ui::CGRect{24, height - 76, width - 48, 48});
  skip->setCornerRadius(8);
  skip->setBorderWidth(1);
  addSubviews(*root, {separator, start, skip});
  // The outlets are weak, so these views stay alive only because they were added to root's tree
  // above.
  titleLbl = title;
  haveSignatureBackgroundView = haveBack;
  haveSignatureView = haveFrame;
  infoIconImageView = haveIcon;
  nationalIdIconBackground = haveIconBack;
  idTextLbl = haveTitle;
  nationalIdDescriptionLbl = haveDescription;
  applyForSignatureBackgroundView = applyBack;
  applyForSignatureView = applyFrame;
  passportInfoIconImageView = applyIcon;
  passportIconBackground = applyIconBack;
  passportTextLbl = applyTitle;
  passportDescription = applyDescription;
  seperatorView = separator;
  // The separator's colour is set here, because setupUI does not touch it.
  separator->backgroundColor = primaryColor();
  startButton = start;
  skipButton = skip;
  // Giving root to the controller keeps the whole tree alive; without this, every weak outlet
  // would expire when loadView returns.
  setView(root);
}

void ElectronicSignatureSelectionViewController::viewDidLoad() {
  // The view model is assigned before BaseViewController::viewDidLoad runs, so that call already
  // sees it.
  viewModel = screenViewModel_;
  BaseViewController::viewDidLoad();
  setupUI();
}

void ElectronicSignatureSelectionViewController::setupUI() {
  // The controller itself is the target of the buttons and tap gestures below.
  auto self = sharedAs<ElectronicSignatureSelectionViewController>();
  auto start = requiredOutlet(*this, startButton, "startButton");
  start->setTitle(texts::continueText(), ui::UIControlState::normal);
  start->addTarget(self, &ElectronicSignatureSelectionViewController::startButtonAction, ui::touchUpInside);
  auto skip = requiredOutlet(*this, skipButton, "skipButton");
  skip->setTitle(texts::skip(), ui::UIControlState::normal);
  skip->addTarget(self, &ElectronicSignatureSelectionViewController::skipButtonAction, ui::touchUpInside);

  auto title = requiredOutlet(*this, titleLbl, "titleLbl");
  title->font = internal::regularFontOfSize(20);
  title->text = texts::eSignature();
  // Sets the font, text and colour of one label. Titles and descriptions start at 0.7 alpha, the
  // same values highlight() gives the unpicked card, so neither card looks chosen at first.
  auto labels = [](const std::shared_ptr<ui::UILabel>& label, std::string text, double size, ui::UIColor color) {
    label->font = internal::regularFontOfSize(size);
    label->text = std::move(text);
    label->textColor = color;
  };
  labels(requiredOutlet(*this, idTextLbl, "idTextLbl"), texts::iHaveSignature(), 14,
         primaryColor().withAlphaComponent(0.7));
  labels(requiredOutlet(*this, passportTextLbl, "passportTextLbl"), texts::applyForSignature(), 14,
         primaryColor().withAlphaComponent(0.7));
  labels(requiredOutlet(*this, nationalIdDescriptionLbl, "nationalIdDescriptionLbl"), texts::nationalIdDescription(),
         12, textColor().withAlphaComponent(0.7));
  labels(requiredOutlet(*this, passportDescription, "passportDescription"), texts::passportDescription(), 12,
         textColor().withAlphaComponent(0.7));
  for (const auto& icon : {requiredOutlet(*this, infoIconImageView, "infoIconImageView"),
                           requiredOutlet(*this, passportInfoIconImageView, "passportInfoIconImageView")}) {
    // Template rendering lets the tint colour the image; an outlet with no image only gets its
    // tint set.
    if (icon->image) icon->image = icon->image->withRenderingMode(ui::UIImageRenderingMode::alwaysTemplate);
    icon->setTintColor(secondaryColor());
  }
  for (const auto& icon : {requiredOutlet(*this, nationalIdIconBackground, "nationalIdIconBackground"),
                           requiredOutlet(*this, passportIconBackground, "passportIconBackground")}) {
    if (icon->image) icon->image = icon->image->withRenderingMode(ui::UIImageRenderingMode::alwaysTemplate);
    // Both icon backgrounds get a faint primary tint at 0.05 alpha.
    icon->setTintColor(primaryColor().withAlphaComponent(0.05));
  }
  // The gestures sit on the background views, so a tap anywhere on a card picks it.
  auto applyTap = std::make_shared<ui::UITapGestureRecognizer>();
  applyTap->addTarget(self, &ElectronicSignatureSelectionViewController::applyForSignatureClicked);
  requiredOutlet(*this, applyForSignatureBackgroundView, "applyForSignatureBackgroundView")
      ->addGestureRecognizer(applyTap);
  auto haveTap = std::make_shared<ui::UITapGestureRecognizer>();
  haveTap->addTarget(self, &ElectronicSignatureSelectionViewController::haveSignatureClicked);
  requiredOutlet(*this, haveSignatureBackgroundView, "haveSignatureBackgroundView")->addGestureRecognizer(haveTap);
  requiredOutlet(*this, haveSignatureView, "haveSignatureView")->setBorderColor(kCardBorder);
  requiredOutlet(*this, applyForSignatureView, "applyForSignatureView")->setBorderColor(kCardBorder);
}

void ElectronicSignatureSelectionViewController::bind() {
  bindError();
  bindLoading();
  // The view model's transform subscribes to the input subject. Each output is then passed to
  // handle() with the controller as self, and the subscriptions are kept in cancellables.
  bindOutputs(*this, screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables),
              [](const std::shared_ptr<ElectronicSignatureSelectionViewController>& self,
                 const ElectronicSignatureSelectionOutput::Case& output) { self->handle(output); });
}

void ElectronicSignatureSelectionViewController::handle(const ElectronicSignatureSelectionOutput::Case& output) {
  platform::dispatch::assertOnMainQueue();
  std::visit(
      Overloaded{
          [this](const ElectronicSignatureSelectionOutput::SubmitDoneSuccessfully&) {
            // The step engine picks the next screen, starting from this controller.
            screenViewModel_->configurationViewModel()->navigateToNextStep(sharedAs<ui::UIViewController>());
          },
          [this](const ElectronicSignatureSelectionOutput::NavigateToFieldsScreen&) {
            // The scene must be an ElectronicSignatureFieldsViewController; any other class stops
            // the app through fatalError.
            auto fields = std::dynamic_pointer_cast<ElectronicSignatureFieldsViewController>(
                electronicSignatureStoryboard()->instantiateViewController("ElectronicSignatureFieldsViewController"));
            if (!fields) fatalError("The scene ElectronicSignatureFieldsViewController is of another class");
            // The view model's list decides which fields the fields screen shows and validates.
            fields->fieldsList = screenViewModel_->applyESignatureFields();
            auto navigation = navigationController();
            // Without a navigation controller the fields screen is built but never shown.
            if (!navigation) return;
            // The confirmation popup may still be closing: a push waits for that.
            auto push = [navigation, fields] { navigation->pushViewController(fields, true); };
            if (auto coordinator = navigation->transitionCoordinator()) {
              coordinator->animate(nullptr, std::move(push));
            } else {
              // With no running transition, the push happens at once.
              push();
            }
          },
      },
      output);
}

void ElectronicSignatureSelectionViewController::haveSignatureClicked() {
  // Tapping the card that is already picked sends nothing and leaves the styling as it is.
  if (screenViewModel_->currenSelectionCase() == ESignatureCases::iHaveSignature) return;
  input_.send(ElectronicSignatureSelectionInput::SelectionChanged{ESignatureCases::iHaveSignature});
  // true styles the "have signature" card as picked; applyForSignatureClicked passes false for the
  // other card.
  highlight(true);
}

void ElectronicSignatureSelectionViewController::applyForSignatureClicked() {
  if (screenViewModel_->currenSelectionCase() == ESignatureCases::applyForSignature) return;
  input_.send(ElectronicSignatureSelectionInput::SelectionChanged{ESignatureCases::applyForSignature});
  highlight(false);
}

// haveSignature chooses which card's outlets count as "chosen" and which as "other"; every pair of
// lookups below swaps on that one flag.
void ElectronicSignatureSelectionViewController::highlight(bool haveSignature) {
  auto chosenBack =
      requiredOutlet(*this, haveSignature ? haveSignatureBackgroundView : applyForSignatureBackgroundView, "card");
  auto otherBack =
      requiredOutlet(*this, haveSignature ? applyForSignatureBackgroundView : haveSignatureBackgroundView, "card");
  auto chosenFrame = requiredOutlet(*this, haveSignature ? haveSignatureView : applyForSignatureView, "card frame");
  auto otherFrame = requiredOutlet(*this, haveSignature ? applyForSignatureView : haveSignatureView, "card frame");
  auto chosenTitle = requiredOutlet(*this, haveSignature ? idTextLbl : passportTextLbl, "card title");
  auto otherTitle = requiredOutlet(*this, haveSignature ? passportTextLbl : idTextLbl, "card title");
  std::shared_ptr<ui::UILabel> chosenDescription =
      requiredOutlet(*this, haveSignature ? nationalIdDescriptionLbl : passportDescription, "card description");
  std::shared_ptr<ui::UILabel> otherDescription =
      requiredOutlet(*this, haveSignature ? passportDescription : nationalIdDescriptionLbl, "card description");

  chosenBack->backgroundColor = ui::UIColor::clear();
  // The radius 12 matches the corner radius given to the chosen card and its frame below.
  const auto path = ui::UIBezierPath::roundedRect(chosenBack->bounds(), 12);
  shadowLayer->path = path;
  shadowLayer->fillColor = appBackgroundColor();
  shadowLayer->shadowColor = ui::UIColor::lightGray();
  shadowLayer->shadowPath = path;
  shadowLayer->shadowOffset = {0, 0};
  shadowLayer->shadowOpacity = 0.5;
  shadowLayer->shadowRadius = 5;
  // The shadow layer is shared by both cards: removing it first moves it off the card that lost
  // the pick. Inserting it at index 0 places it under the card's content.
  shadowLayer->removeFromSuperlayer();
  chosenBack->layer().insertSublayer(shadowLayer, 0);
  chosenBack->layer().cornerRadius = 12;
  chosenTitle->textColor = primaryColor();
  chosenDescription->textColor = textColor();
  chosenFrame->setCornerRadius(12);
  chosenFrame->setBorderColor(ui::UIColor::clear());

  // The other card's shadow path is reset to its plain bounds and its shadow radius to 0, so no
  // leftover rounded shadow shows.
  otherBack->layer().shadowPath = ui::UIBezierPath::rect(otherBack->bounds());
  otherFrame->setBorderColor(kCardBorder);
  otherTitle->textColor = primaryColor().withAlphaComponent(0.7);
  otherDescription->textColor = textColor().withAlphaComponent(0.7);
  otherBack->backgroundColor = ui::UIColor::clear();
  otherBack->layer().shadowRadius = 0;
}

void ElectronicSignatureSelectionViewController::startButtonAction() {
  const auto pick = screenViewModel_->currenSelectionCase();
  // Continue does nothing until a card has been picked.
  if (!pick) return;
  // The popup captures only a weak reference, so it does not keep the controller alive; if the
  // controller is gone, Confirm sends nothing.
  std::weak_ptr<ElectronicSignatureSelectionViewController> weak =
      sharedAs<ElectronicSignatureSelectionViewController>();
  CustomPopupVC::presentOver(
      *this,
      CustomPopupVC::make({.firstButtonAction =
                               [weak](ui::UIViewController&) {
                                 // Nothing is submitted until the user confirms in the popup.
                                 if (auto self = weak.lock())
                                   self->input_.send(ElectronicSignatureSelectionInput::SubmitTapped{});
                               },
                           .secondButtonAction = [](ui::UIViewController&) {},
                           .firstButtonTitle = texts::confirm(),
                           .secondButtonTitle = texts::cancel(),
                           .bodyText = *pick == ESignatureCases::iHaveSignature ? "iHaveSignatureWarningMessage"
                                                                                : "applyForSignatureWarningMessage",
                           .popupType = PopupType::warning,
                           .hasCloseButton = true}));
}

void ElectronicSignatureSelectionViewController::skipButtonAction() {
  // Skip needs no pick and no confirmation.
  input_.send(ElectronicSignatureSelectionInput::SkipTapped{});
}

void registerElectronicSignatureScenes() {
  auto bundle = frameworkBundle();
  // Without the framework bundle no scene is registered, so neither controller can be instantiated
  // from the storyboard.
  if (!bundle) return;
  // Each factory makes a new controller every time the scene is instantiated.
  ui::UIStoryboard::registerScene(kElectronicSignatureStoryboardName, bundle.get(),
                                  "ElectronicSignatureSelectionViewController",
                                  [] { return std::make_shared<ElectronicSignatureSelectionViewController>(); });
  ui::UIStoryboard::registerScene(kElectronicSignatureStoryboardName, bundle.get(),
                                  "ElectronicSignatureFieldsViewController",
                                  [] { return std::make_shared<ElectronicSignatureFieldsViewController>(); });
}

}  // namespace talvex
