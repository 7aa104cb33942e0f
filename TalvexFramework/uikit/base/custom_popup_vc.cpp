/*
 * Builds, presents and wires the framework's message box. make registers the base nibs and then
 * builds the popup, cutting its message through shownMessage. presentOver drops the popup when the
 * presenter's outermost container has no window, and otherwise presents it modally. At load,
 * setupUI blurs the backdrop and styles the card before the platform's viewDidLoad runs; configure
 * then sets the icon, colours and buttons from popupType and the stored arguments. A missing
 * outlet stops the program with fatalError, which names the outlet.
 */
#include "TalvexFramework/uikit/base/custom_popup_vc.h"

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/fatal_error.h"
#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/uikit/base/internal/base_nibs.h"
#include "TalvexFramework/uikit/base/internal/theme.h"
#include "platform/graphics/image.h"
#include "platform/ui/visual_effect_view.h"

namespace talvex {

namespace ui = platform::ui;

namespace {

// Locking fails both when the nib never connected the outlet and when its view has been released.
// Either case is fatal, and the message names the outlet.
template <class T>
std::shared_ptr<T> requireOutlet(const std::weak_ptr<T>& outlet, const char* name) {
  auto view = outlet.lock();
  if (!view) fatalError(std::string("CustomPopupVC: outlet ") + name + " is not connected");
  return view;
}

// Whether the container that would present over `screen` (its outermost parent) is in a window.
bool shownInWindow(const ui::UIViewController& screen) {
  // Example: for a screen inside a navigation controller inside another container, the outermost
  // container's window is checked. A screen with no parent checks its own window.
  std::shared_ptr<ui::UIViewController> outermost = screen.parent();
  if (!outermost) return screen.window() != nullptr;
  while (auto above = outermost->parent()) outermost = above;
  return outermost->window() != nullptr;
}

}  // namespace

CustomPopupVC::CustomPopupVC(Arguments arguments)
    : UIViewController("CustomPopupVC", frameworkBundle()),
      firstButtonAction(std::move(arguments.firstButtonAction)),
      secondButtonAction(std::move(arguments.secondButtonAction)),
      firstButtonTitle(std::move(arguments.firstButtonTitle)),
      secondButtonTitle(std::move(arguments.secondButtonTitle)),
      bodyText(shownMessage(std::move(arguments.bodyText))),
      popupType(arguments.popupType),
      hasCloseButton(arguments.hasCloseButton) {}

std::shared_ptr<CustomPopupVC> CustomPopupVC::make(Arguments arguments) {
  // The base nibs are registered before the popup exists, so its view can load from
  // "CustomPopupVC" at first access.
  internal::registerBaseNibs();
  // The constructor is private, so std::make_shared cannot reach it and the shared_ptr is built
  // from new.
  return std::shared_ptr<CustomPopupVC>(new CustomPopupVC(std::move(arguments)));
}

void CustomPopupVC::presentOver(ui::UIViewController& presenter, const std::shared_ptr<CustomPopupVC>& popup) {
  // A screen that has left the window (the framework closing or closed, or the screen itself gone)
  // raises nothing: a reply or a document load that ends after the close finds nobody to show a
  // popup to, and nothing to show it over.
  if (!shownInWindow(presenter)) return;
  // Over-current-context presentation keeps the presenter's view visible beneath the blurred
  // backdrop.
  popup->modalPresentationStyle = ui::UIModalPresentationStyle::overCurrentContext;
  popup->modalTransitionStyle = ui::UIModalTransitionStyle::crossDissolve;
  presenter.present(popup, true);
}

void CustomPopupVC::setSecondButton(const std::shared_ptr<CustomButton>& button) {
  secondButton = button;
  // The second button stays hidden unless configure finds both a title and an action.
  if (button) button->setHidden(true);
}

void CustomPopupVC::viewDidLoad() {
  // The blur and the card styling are set before the base viewDidLoad; the buttons are set after
  // it.
  setupUI();
  UIViewController::viewDidLoad();
  configure();
}

void CustomPopupVC::setupUI() {
  if (!backgroundView) fatalError("CustomPopupVC: outlet backgroundView is not connected");
  const auto size = view()->frame().size;
  // The blur is sized to the view at load, and its autoresizing mask makes it follow later size
  // changes of the backdrop.
  auto blur = std::make_shared<ui::UIVisualEffectView>(ui::UIBlurEffect{ui::UIBlurEffectStyle::light});
  blur->setFrame({{0, 0}, size});
  blur->autoresizingMask = ui::flexibleWidth | ui::flexibleHeight;
  backgroundView->addSubview(blur);
  requireOutlet(bodyTextLbl, "bodyTextLbl")->font = internal::regularFontOrSystem(17);
  requireOutlet(contenetView, "contenetView")->backgroundColor = appBackgroundColor();
}

void CustomPopupVC::configure() {
  const auto accent = popupAccentColor(popupType);
  auto self = sharedAs<CustomPopupVC>();
  // A title without an action, or an action without a title, leaves the second button hidden and
  // unwired.
  if (secondButtonAction && secondButtonTitle) {
    auto second = requireOutlet(secondButton, "secondButton");
    second->setHidden(false);
    second->customFont = internal::regularFontOrSystem(17);
    second->setTitle(*secondButtonTitle, ui::UIControlState::normal);
    second->addTarget(self, &CustomPopupVC::secondButtonTapped, ui::UIControlEvents::touchUpInside);
    second->setBorderColor(accent);
    second->layer().borderColor = accent;
    second->setTitleColor(accent, ui::UIControlState::normal);
    second->setTintColor(accent);
  }
  auto close = requireOutlet(closeButton, "closeButton");
  // The close control is always wired to dismiss, but it stays hidden when hasCloseButton is
  // false.
  close->setHidden(!hasCloseButton);
  close->addTarget(self, &CustomPopupVC::closeButtonAction, ui::UIControlEvents::touchUpInside);

  requireOutlet(popupImageView, "popupImageView")->image =
      platform::graphics::UIImage::named(popupIconName(popupType), frameworkBundle().get());

  auto first = requireOutlet(firstButton, "firstButton");
  first->backgroundColor = accent;
  first->setTintColor(appWhite());
  first->setTitle(firstButtonTitle, ui::UIControlState::normal);
  first->customFont = internal::regularFontOrSystem(17);
  first->addTarget(self, &CustomPopupVC::firstButtonTapped, ui::UIControlEvents::touchUpInside);

  auto body = requireOutlet(bodyTextLbl, "bodyTextLbl");
  // The text was already cut by shownMessage in the constructor; localized() shows a key's
  // translation.
  body->text = localized(bodyText);
  body->textColor = primaryColor();
}

void CustomPopupVC::firstButtonTapped() {
  // Dismissal starts first and the action runs while the popup is still closing, which is why
  // finishWithSuccess waits for the running transition.
  dismiss(true);
  if (firstButtonAction) firstButtonAction(*this);
}

void CustomPopupVC::secondButtonTapped() {
  dismiss(true);
  if (secondButtonAction) secondButtonAction(*this);
}

// Only dismisses: no action runs and nothing is reported to the host.
void CustomPopupVC::closeButtonAction() { dismiss(true); }

}  // namespace talvex
