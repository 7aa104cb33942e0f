// What the document and face step screens share around a capture: its presentation, the end of
// the loader and blur when it closes without a result, the answer to a failed capture, the work
// that waits for the capture screen to close, the scan-error overlay with its rescan and exit, and
// the exit that reports the failure to the host.
//
//   // in handleError: once the capture screen has closed, the overlay with rescan and exit
//   afterCaptureClose(*this, capture_, [error](FrontNationalIdDataViewController& self) {
//     showRescanOverlay(self, error, ScanErrorType::nationalId, &FrontNationalIdDataViewController::startRescan,
//                       &FrontNationalIdDataViewController::leaveAfterScanError);
//   });
//
// Thread contract: main queue only, except answerScanFailure (the capture queue).
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_CAPTURE_DOCUMENT_SCREEN_SUPPORT_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_CAPTURE_DOCUMENT_SCREEN_SUPPORT_H_

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/steps/documents_face/capture/capture_presentation.h"
#include "TalvexFramework/steps/documents_face/capture/scanner_protocols.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "TalvexFramework/uikit/base/scan_error_type.h"

namespace talvex {

// Shows the screen's scan-error overlay on top of its view with `text` (already looked up). Rescan
// removes the overlay, then runs `onRescan`; exit runs `onExit`. The exit button reads `exitTitle`,
// or the text of "exit" when there is none.
void showScanErrorOverlay(BaseViewController& screen, std::string text, ScanErrorType type,
                          std::function<void()> onRescan, std::function<void()> onExit,
                          std::optional<std::string> exitTitle = std::nullopt);

// Takes the loader and the blur of the screen away (a capture closed without a result).
void removeLoaderAndBlur(BaseViewController& screen);

// Presents `capture` from `screen` through `presentation`; a capture that closes without a report
// (a cancel) takes the screen's loader and blur away.
void presentCapture(BaseViewController& screen, CapturePresentation& presentation,
                    const std::shared_ptr<platform::ui::UIViewController>& capture);

// How every capturing screen answers a failed capture (documentScanFailed, faceScanFailed): the
// capture has reported, and the text of `key` goes as a ScanError onto the error subject of the
// screen's view model (nothing without a view model or subject).
void answerScanFailure(const BaseViewController& screen, CapturePresentation& capture, const std::string& key);

// Runs `work` on the screen once its capture screen has closed (at once when none is open);
// nothing when the screen has gone by then.
template <class Screen>
void afterCaptureClose(Screen& screen, CapturePresentation& capture,
                       std::type_identity_t<std::function<void(Screen&)>> work) {
  std::weak_ptr<Screen> weak = screen.template sharedAs<Screen>();
  capture.afterClose([weak, work = std::move(work)] {
    if (auto self = weak.lock()) work(*self);
  });
}

// The scan-error overlay of `error` (its message looked up) as showScanErrorOverlay() shows it,
// whose rescan runs `rescan` and whose exit runs `leave` with the error, on the screen while it
// lives.
template <class Screen>
void showRescanOverlay(
    Screen& screen, const std::shared_ptr<const TalvexError>& error, ScanErrorType type,
    std::type_identity_t<std::function<void(Screen&)>> rescan,
    std::type_identity_t<std::function<void(Screen&, const std::shared_ptr<const TalvexError>&)>> leave,
    std::optional<std::string> exitTitle = std::nullopt) {
  std::weak_ptr<Screen> weak = screen.template sharedAs<Screen>();
  showScanErrorOverlay(
      screen, localized(error->message()), type,
      [weak, rescan = std::move(rescan)] {
        if (auto again = weak.lock()) rescan(*again);
      },
      [weak, error, leave = std::move(leave)] {
        if (auto leaving = weak.lock()) leave(*leaving, error);
      },
      std::move(exitTitle));
}

// Reports talvexDidFail with `message` and `applicantId` to the host (when it gave a listener),
// then closes the framework from `screen`. A missing configuration record is a fatal trap.
void exitWithFailureReport(const std::shared_ptr<BaseViewController>& screen, std::string message,
                           std::optional<std::string> applicantId);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_CAPTURE_DOCUMENT_SCREEN_SUPPORT_H_
