// The capture screen that each detection manager's start returns; the caller presents it.
//
// It shows the camera's title area, a shutter button (accessibility id "captureButton"), a close
// button ("cancelButton") and a message line ("messageLabel", hidden until a capture fails and the
// screen stays open). The shutter takes the next picture of the capture source on the capture
// queue and reports it to the manager's delegate there; the shutter does nothing until that has
// finished. The close button stays usable meanwhile: reading and decoding a picture may take a
// while, and a close then wins over the picture, which is dropped unreported. Once the delegate call
// has returned, the screen closes itself (after any transition running in its window). A close with
// no report since the start (the close button, or a dismissal by someone else) is a cancel. Either way the presenter
// learns of the close as of any dismissal (UIViewController::addDismissObserver).
//
// Thread contract: main queue only, like every screen; the capture itself runs on captureQueue().
#ifndef TALVEXLITE_CAPTURE_VIEW_CONTROLLER_H_
#define TALVEXLITE_CAPTURE_VIEW_CONTROLLER_H_

#include <atomic>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/view_controller.h"

namespace talvexlite {

namespace internal {
// One capture of a manager: it reports to its delegate at most once. Every member but
// requestCancel() runs on the capture queue.
class Capture {
 public:
  virtual ~Capture() = default;
  // Takes a picture and reports it, unless a report was made or a cancel was requested by the time
  // the picture is there. Returns the text key of a failure that was not reported (the screen then
  // stays open showing it), else nullopt.
  std::optional<std::string> shootOnce();
  // Reports the cancel, unless a report was made.
  void cancelOnce();
  // From the main queue, when the screen closes: a picture still being taken is not reported.
  void requestCancel() { cancelRequested_ = true; }

 protected:
  using Report = std::function<void()>;
  // Takes a picture (reading and decoding it) and returns the call that reports the outcome to the
  // delegate, or the text key of a failure the screen shows without a report.
  virtual std::expected<Report, std::string> take() = 0;
  virtual void cancel() = 0;

 private:
  bool reported_ = false;
  std::atomic<bool> cancelRequested_{false};
};
}  // namespace internal

class CaptureViewController : public platform::ui::UIViewController {
 public:
  explicit CaptureViewController(std::shared_ptr<internal::Capture> capture);

  void viewDidLoad() override;

  const std::shared_ptr<platform::ui::UIButton>& captureButton() const { return captureButton_; }
  const std::shared_ptr<platform::ui::UIButton>& cancelButton() const { return cancelButton_; }
  const std::shared_ptr<platform::ui::UILabel>& messageLabel() const { return messageLabel_; }

 private:
  void shutter();
  void close();
  void finishShot(std::optional<std::string> failure);
  void closed();

  std::shared_ptr<internal::Capture> capture_;
  std::shared_ptr<platform::ui::UIButton> captureButton_;
  std::shared_ptr<platform::ui::UIButton> cancelButton_;
  std::shared_ptr<platform::ui::UILabel> messageLabel_;
  bool shooting_ = false;
  bool reported_ = false;
  bool closing_ = false;
  bool notifiedClose_ = false;
};

}  // namespace talvexlite

#endif  // TALVEXLITE_CAPTURE_VIEW_CONTROLLER_H_
