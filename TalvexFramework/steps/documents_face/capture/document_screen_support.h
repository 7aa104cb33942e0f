// What the document and face step screens share around a capture: the scan-error overlay with its
// rescan and exit, the end of the loader and blur when a capture closes without a result, and the
// exit that reports the failure to the host.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_CAPTURE_DOCUMENT_SCREEN_SUPPORT_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_CAPTURE_DOCUMENT_SCREEN_SUPPORT_H_

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "TalvexFramework/uikit/base/scan_error_type.h"

namespace talvex {

// Shows the screen's scan-error overlay on top of its view with `text` (already looked up). Rescan
// removes the overlay, then runs `onRescan`; exit runs `onExit`.
void showScanErrorOverlay(BaseViewController& screen, std::string text, ScanErrorType type,
                          std::function<void()> onRescan, std::function<void()> onExit);

// Takes the loader and the blur of the screen away (a capture closed without a result).
void removeLoaderAndBlur(BaseViewController& screen);

// Reports talvexDidFail with `message` and `applicantId` to the host (when it gave a listener),
// then closes the framework from `screen`. A missing configuration record is a fatal trap.
void exitWithFailureReport(const std::shared_ptr<BaseViewController>& screen, std::string message,
                           std::optional<std::string> applicantId);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_CAPTURE_DOCUMENT_SCREEN_SUPPORT_H_
