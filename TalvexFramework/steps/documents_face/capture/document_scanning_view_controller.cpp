/*
 * Starts document captures for a screen and routes a failed capture report to the shared failure
 * answer; both go through the screen's capture_ presentation.
 */
#include "TalvexFramework/steps/documents_face/capture/document_scanning_view_controller.h"

#include "TalvexFramework/steps/documents_face/capture/talvex_lite_document_scanner.h"
#include "platform/dispatch/dispatch_queue.h"

namespace talvex {

void DocumentScanningViewController::documentScanFailed(const std::string& error) {
  answerScanFailure(*this, capture_, error);
}

void DocumentScanningViewController::startDocumentCapture(const RequestStateViewModel& requests, DocumentType type,
                                                          CaptureCover cover) {
  platform::dispatch::assertOnMainQueue();
  // One capture or request runs at a time, so a second tap while either is busy does nothing.
  if (capture_.isOpen() || requests.isRequestInFlight()) return;
  if (cover == CaptureCover::blur) view()->addSubview(blurView());
  auto& scanner = TalvexLiteDocumentScanner::shared();
  // The delegate is set before the scan starts, so the scan's reports reach this screen.
  scanner.setDelegate(sharedAs<DocumentScanningViewController>());
  presentCapture(*this, capture_, scanner.startScan(type));
}

}  // namespace talvex
