// What the document and face step screens share around a capture: its presentation, the end of
// the loader and blur when it closes without a result, the scan-error overlay with its rescan and
// exit, and the exit that reports the failure to the host.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_CAPTURE_DOCUMENT_SCREEN_SUPPORT_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_CAPTURE_DOCUMENT_SCREEN_SUPPORT_H_

#include <functional>
#include <memory>
#include <optional>
#include <string>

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

// Makes `delegate` (the screen itself) the document scanner's delegate and presents its capture of
// `type` from `screen` as presentCapture() does.
void presentDocumentCapture(BaseViewController& screen, std::shared_ptr<DocumentScannerProtocol> delegate,
                            CapturePresentation& presentation, DocumentType type);

// Reports talvexDidFail with `message` and `applicantId` to the host (when it gave a listener),
// then closes the framework from `screen`. A missing configuration record is a fatal trap.
void exitWithFailureReport(const std::shared_ptr<BaseViewController>& screen, std::string message,
                           std::optional<std::string> applicantId);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_CAPTURE_DOCUMENT_SCREEN_SUPPORT_H_
