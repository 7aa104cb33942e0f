// The one wrapper over the capture framework's card and passport scanners.
//
//   auto& scanner = TalvexLiteDocumentScanner::shared();
//   scanner.setDelegate(self);
//   present(scanner.startScan(DocumentType::Front), true);
//
// It stores each captured picture as a capture file (capture_files.h: "frontImage", "backImage",
// "passportImage") and reports the file's location to its delegate; a picture that cannot be
// stored is reported as "somethingWentWrong", never as a success. When the capture framework cannot
// start (no capture source), the failure "somethingWentWrong" is reported and the returned screen
// closes itself as soon as it is shown. A cancelled capture is reported to nobody: the presenting
// screen sees the capture screen close (capture_presentation.h).
//
// Thread contract: startScan() and the delegate's setter run on the main queue; the capture
// framework's callbacks, and so the delegate's, run on its capture queue. The state both sides
// touch is guarded.
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_CAPTURE_TALVEX_LITE_DOCUMENT_SCANNER_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_CAPTURE_TALVEX_LITE_DOCUMENT_SCANNER_H_

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "TalvexFramework/steps/documents_face/capture/scanner_protocols.h"
#include "TalvexLite/card_detection_manager.h"
#include "TalvexLite/passport_detection_manager.h"
#include "platform/ui/label.h"
#include "platform/ui/view_controller.h"

namespace talvex {

class TalvexLiteDocumentScanner final : public talvexlite::CardDetectionDelegate,
                                        public talvexlite::PassportDetectionDelegate,
                                        public std::enable_shared_from_this<TalvexLiteDocumentScanner> {
 public:
  static TalvexLiteDocumentScanner& shared();

  // Starts a capture of `documentType` and returns the screen to present (with its title laid
  // over it).
  std::shared_ptr<platform::ui::UIViewController> startScan(DocumentType documentType);

  // The screen that receives the results; held until the next screen takes its place.
  void setDelegate(std::shared_ptr<DocumentScannerProtocol> delegate);
  std::shared_ptr<DocumentScannerProtocol> delegate() const;

  std::optional<std::string> frontDocumentPath() const;
  std::optional<std::string> backDocumentPath() const;
  std::optional<std::string> passportPath() const;
  std::optional<DocumentType> documentType() const;
  const std::shared_ptr<platform::ui::UILabel>& titleLabel() const { return titleLabel_; }

  // The capture framework's callbacks.
  void cardDetectionSuccess(const talvexlite::CardDetectionSuccessModel& with) override;
  void passportDetectionDidSucceed(const talvexlite::PassportDetectionSuccessModel& with) override;
  void passportDetectionDidFail(const talvexlite::PassportDetectionErrorModel& withError) override;
  void passportDetectionDidCancel() override;

 private:
  TalvexLiteDocumentScanner() = default;
  void addTitleLabel(DocumentType documentType);
  // Stores the picture as `file` and reports it; "somethingWentWrong" when it cannot be stored.
  void store(const talvexlite::ImagePtr& image, DocumentType kind);
  void report(const std::optional<std::string>& location);

  mutable std::mutex mutex_;
  std::shared_ptr<DocumentScannerProtocol> delegate_;
  std::optional<std::string> frontDocumentPath_;
  std::optional<std::string> backDocumentPath_;
  std::optional<std::string> passportPath_;
  std::optional<DocumentType> documentType_;
  // Main queue only.
  std::shared_ptr<platform::ui::UILabel> titleLabel_ = std::make_shared<platform::ui::UILabel>();
  std::shared_ptr<platform::ui::UIViewController> documentScanVC_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_CAPTURE_TALVEX_LITE_DOCUMENT_SCANNER_H_
