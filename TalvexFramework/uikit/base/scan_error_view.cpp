/*
 * Builds the scan-error overlay. make() runs commonInit, which loads the nib with the overlay as
 * owner, puts a blur under the nib's first view and styles the outlets in setupUI. A showing
 * screen then sets the public fields and calls configure, which refreshes the text, the exit
 * title, the images and the rescan visibility. setFrame keeps the blur and the content the size of
 * the overlay, and the two button actions only run the caller's closures.
 */
#include "TalvexFramework/uikit/base/scan_error_view.h"

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/fatal_error.h"
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/uikit/base/internal/base_nibs.h"
#include "TalvexFramework/uikit/base/internal/theme.h"
#include "TalvexFramework/uikit/base/shown_message.h"
#include "platform/ui/nib.h"
#include "platform/ui/visual_effect_view.h"

namespace talvex {

namespace ui = platform::ui;

namespace {

// The label's text: the error text, cut as a popup cuts a message.
std::optional<std::string> shownText(const std::optional<std::string>& text) {
  // Without text the label is cleared. Any text is cut to kMaximumShownMessageLength characters.
  if (!text) return std::nullopt;
  return shownMessage(*text);
}

}  // namespace

std::string scanErrorImageBaseName(ScanErrorType type) {
  switch (type) {
    case ScanErrorType::nationalId:
      return "nationalIdScanErrorImage";
    case ScanErrorType::passport:
      return "passportScanErrorImage";
    case ScanErrorType::faceRecognition:
      return "faceRecognitionCaptureError";
  }
  // Fallback for a value outside the enum; the national id images are shown.
  return "nationalIdScanErrorImage";
}

std::shared_ptr<ScanErrorView> ScanErrorView::make() {
  // The default constructor is private, so make_shared cannot reach it and new is used.
  auto overlay = std::shared_ptr<ScanErrorView>(new ScanErrorView());
  overlay->commonInit();
  return overlay;
}

ScanErrorView::ScanErrorView(const ui::NSCoder&) { fatalError("init(coder:) has not been implemented"); }

const std::shared_ptr<ui::UIView>& ScanErrorView::blurView() {
  // Built on first access. The flexible width and height keep it filling the overlay when its
  // superview resizes it.
  if (!blurView_) {
    blurView_ = std::make_shared<ui::UIVisualEffectView>(ui::UIBlurEffect{ui::UIBlurEffectStyle::light});
    blurView_->autoresizingMask = ui::flexibleWidth | ui::flexibleHeight;
  }
  return blurView_;
}

void ScanErrorView::commonInit() {
  internal::registerBaseNibs();
  // With this as owner, the nib fills the overlay's weak outlet fields, which setupUI reads right
  // after.
  auto objects = ui::loadNibNamed("ScanErrorView", frameworkBundle().get(), this);
  // Only the first top-level object is used, as the content view.
  if (objects.empty() || !objects.front()) fatalError("ScanErrorView: the nib's first object is not a view");
  contentView_ = objects.front();
  // At make() the overlay has zero size, so these frames stay zero until the owner calls setFrame.
  contentView_->setFrame(bounds());
  blurView()->setFrame(bounds());
  // The blur is added first, so it sits below the content.
  addSubview(blurView());
  addSubview(contentView_);
  setupUI();
}

void ScanErrorView::setFrame(ui::CGRect frame) {
  UIView::setFrame(frame);
  // The blur and the content follow the overlay's size.
  if (blurView_) blurView_->setFrame(bounds());
  if (contentView_) contentView_->setFrame(bounds());
}

// Without the image outlet nothing changes. For a passport the images are passportScanErrorImage1,
// 2 and 3, tinted in the primary colour.
void ScanErrorView::applyImages() {
  auto picture = imageView.lock();
  if (!picture) return;
  const auto base = scanErrorImageBaseName(errorType);
  const auto* bundle = frameworkBundle().get();
  picture->setFirstImage(ui::UIImage::named(base + "1", bundle));
  picture->setSecondImage(ui::UIImage::named(base + "2", bundle));
  picture->setThirdImage(ui::UIImage::named(base + "3", bundle));
  picture->setTintColor(primaryColor());
}

void ScanErrorView::setupUI() {
  if (auto label = textLbl.lock()) {
    // Regular font at 17 for the text and at 15 for both buttons, with the system font of that
    // size as fallback.
    label->font = internal::regularFontOrSystem(17);
    label->textColor = textColor();
    label->text = shownText(text);
  }
  if (auto rescan = rescanButton.lock()) {
    rescan->setTitle(texts::rescan(), ui::UIControlState::normal);
    rescan->customFont = internal::regularFontOrSystem(15);
    rescan->titleLabel()->font = *rescan->customFont;
  }
  if (auto exit = exitButton.lock()) {
    // secondButtonTitle, when set, replaces the localized exit text.
    exit->setTitle(secondButtonTitle.value_or(texts::exitText()), ui::UIControlState::normal);
    exit->customFont = internal::regularFontOrSystem(15);
    exit->titleLabel()->font = *exit->customFont;
  }
  applyImages();
}

// Unlike setupUI, this leaves fonts and colours alone and refreshes only the content.
void ScanErrorView::configure() {
  if (auto label = textLbl.lock()) label->text = shownText(text);
  if (auto exit = exitButton.lock()) {
    exit->setTitle(secondButtonTitle.value_or(texts::exitText()), ui::UIControlState::normal);
  }
  applyImages();
  if (!hasRescan) {
    auto rescan = rescanButton.lock();
    // Here, unlike in setupUI, a missing rescan outlet stops the program.
    if (!rescan) fatalError("ScanErrorView: outlet rescanButton is not connected");
    rescan->setHidden(true);
  }
}

// Without a closure the tap does nothing.
void ScanErrorView::exitButtonAction() {
  if (onExit) onExit();
}

void ScanErrorView::rescanButtonAction() {
  if (onRescan) onRescan();
}

}  // namespace talvex
