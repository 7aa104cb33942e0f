// The full-screen overlay that a capture or review screen lays over itself when a capture fails:
// a light blur, three stacked images of the kind of capture, the error text, an exit button and an
// optional rescan button. Its content comes from the nib "ScanErrorView" of the framework bundle,
// with the overlay as owner. Each screen owns one (BaseViewController::scanErrorView()) and
// reconfigures it for every failure:
//
//   auto overlay = scanErrorView();
//   overlay->text = localized(error->message());
//   overlay->onRescan = [...] {...};
//   overlay->onExit = [...] {...};
//   overlay->errorType = ScanErrorType::passport;
//   overlay->configure();
//   view()->addSubview(overlay);
//
// Texts are shown as given (an error text past kMaximumShownMessageLength characters cut there, as
// the popup cuts it): the overlay looks nothing up. The buttons run their closures and do
// nothing else (the overlay neither hides nor removes itself); a tap without a closure is ignored.
//
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_UIKIT_BASE_SCAN_ERROR_VIEW_H_
#define TALVEXFRAMEWORK_UIKIT_BASE_SCAN_ERROR_VIEW_H_

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "TalvexFramework/uikit/base/scan_error_type.h"
#include "TalvexFramework/uikit/controls/custom_button.h"
#include "TalvexFramework/uikit/controls/custom_talvex_image.h"
#include "platform/ui/button.h"
#include "platform/ui/coder.h"
#include "platform/ui/label.h"

namespace talvex {

class ScanErrorView : public platform::ui::UIView {
 public:
  // Builds the overlay at zero size and loads its nib; the owner sets the frame afterwards.
  static std::shared_ptr<ScanErrorView> make();
  // The overlay is always built in code: decoding one from a nib stops the program.
  explicit ScanErrorView(const platform::ui::NSCoder& coder);

  // Outlets, set by the nib (held by the view tree).
  std::weak_ptr<platform::ui::UILabel> textLbl;
  std::weak_ptr<CustomButton> exitButton;
  std::weak_ptr<CustomButton> rescanButton;
  std::weak_ptr<CustomTalvexImage> imageView;

  // A light blur that follows the overlay's size, below the nib's content; built at first access.
  const std::shared_ptr<platform::ui::UIView>& blurView();

  ScanErrorType errorType = ScanErrorType::nationalId;
  std::function<void()> onRescan;
  std::function<void()> onExit;
  // The error text to show (already looked up by the showing screen).
  std::optional<std::string> text;
  // Whether the rescan button stays visible; once hidden, the overlay never shows it again.
  bool hasRescan = true;
  // The exit button's title; the text of "exit" when absent.
  std::optional<std::string> secondButtonTitle;

  // Applies text, exit title, the images of errorType and the rescan visibility.
  void configure();

  // Button actions (touch-up-inside).
  void exitButtonAction();
  void rescanButtonAction();

  void setFrame(platform::ui::CGRect frame) override;

 private:
  ScanErrorView() = default;
  void commonInit();
  void setupUI();
  void applyImages();

  std::shared_ptr<platform::ui::UIView> blurView_;
  std::shared_ptr<platform::ui::UIView> contentView_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_UIKIT_BASE_SCAN_ERROR_VIEW_H_
