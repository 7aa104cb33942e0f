// What every screen that starts document captures is: a screen and the document scanner's
// delegate, with the presentation of its capture screen. It starts one capture, or sends one
// request, at a time, and answers a failed capture as every capturing screen does (a ScanError on
// its view model's error subject); the success, and what the screen shows, are its own.
//
//   void BackNationalIdViewController::startBackScan() {
//     startDocumentCapture(*screenViewModel_, DocumentType::Back, CaptureCover::blur);
//   }
//
// Thread contract: main queue, apart from the capture reports (capture queue).
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_CAPTURE_DOCUMENT_SCANNING_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_CAPTURE_DOCUMENT_SCANNING_VIEW_CONTROLLER_H_

#include <string>

#include "TalvexFramework/steps/documents_face/capture/capture_presentation.h"
#include "TalvexFramework/steps/documents_face/capture/document_screen_support.h"
#include "TalvexFramework/steps/documents_face/capture/scanner_protocols.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "TalvexFramework/uikit/base/request_state_view_model.h"

namespace talvex {

// What lies over the screen while its capture screen is up: nothing, or the screen's blur.
enum class CaptureCover { none, blur };

class DocumentScanningViewController : public BaseViewController, public DocumentScannerProtocol {
 public:
  // The failure key's text goes as a ScanError onto the view model's error subject.
  void documentScanFailed(const std::string& error) final;

 protected:
  // Starts a capture of `type`: nothing while a capture screen is open or `requests` has a request
  // in flight. Else lays `cover` over the screen, makes the screen the document scanner's delegate
  // and presents the capture (a cancel takes the loader and blur away).
  void startDocumentCapture(const RequestStateViewModel& requests, DocumentType type,
                            CaptureCover cover = CaptureCover::none);

  CapturePresentation capture_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_CAPTURE_DOCUMENT_SCANNING_VIEW_CONTROLLER_H_
