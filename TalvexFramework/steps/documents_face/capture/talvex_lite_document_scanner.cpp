/*
 * Drives the capture framework's card and passport detectors from one process-wide scanner.
 * startScan clears the stored path of the side being captured, records that side, and returns the
 * detector's screen with a title label laid over it. The detection callbacks save the picture to
 * its capture file, store the location under the mutex and forward it to the delegate through
 * report. cardDetectionSuccess tells front from back only by the side that startScan recorded.
 */
#include "TalvexFramework/steps/documents_face/capture/talvex_lite_document_scanner.h"

#include <cstdio>

#include "TalvexFramework/steps/documents_face/capture/capture_files.h"
#include "TalvexFramework/steps/documents_face/capture/internal/unavailable_capture_view_controller.h"
#include "TalvexLite/localization_manager.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/layout_constraint.h"

namespace talvex {

namespace ui = platform::ui;

namespace {

// The one key sent to the delegate for every document failure this scanner reports.
constexpr const char* kSomethingWentWrong = "somethingWentWrong";

const char* titleKey(DocumentType type) {
  switch (type) {
    case DocumentType::Front:
      return "document_front_screen";
    case DocumentType::Back:
      return "document_back_screen";
    case DocumentType::Passport:
      return "passport_screen";
  }
  return "";
}

}  // namespace

TalvexLiteDocumentScanner& TalvexLiteDocumentScanner::shared() {
  // Lives for the whole process: capture callbacks may still arrive while static objects go away.
  static auto* instance = new std::shared_ptr<TalvexLiteDocumentScanner>(new TalvexLiteDocumentScanner());
  return **instance;
}

void TalvexLiteDocumentScanner::setDelegate(std::shared_ptr<DocumentScannerProtocol> delegate) {
  std::lock_guard lock(mutex_);
  delegate_ = std::move(delegate);
}

std::shared_ptr<DocumentScannerProtocol> TalvexLiteDocumentScanner::delegate() const {
  std::lock_guard lock(mutex_);
  return delegate_;
}

std::optional<std::string> TalvexLiteDocumentScanner::frontDocumentPath() const {
  std::lock_guard lock(mutex_);
  return frontDocumentPath_;
}
std::optional<std::string> TalvexLiteDocumentScanner::backDocumentPath() const {
  std::lock_guard lock(mutex_);
  return backDocumentPath_;
}
std::optional<std::string> TalvexLiteDocumentScanner::passportPath() const {
  std::lock_guard lock(mutex_);
  return passportPath_;
}
std::optional<DocumentType> TalvexLiteDocumentScanner::documentType() const {
  std::lock_guard lock(mutex_);
  return documentType_;
}

std::shared_ptr<ui::UIViewController> TalvexLiteDocumentScanner::startScan(DocumentType documentType) {
  platform::dispatch::assertOnMainQueue();
  {
    std::lock_guard lock(mutex_);
    switch (documentType) {
      case DocumentType::Front:
        // The old path of this side is cleared first, so a picture from an earlier capture is
        // never read after a new capture fails.
        frontDocumentPath_.reset();
        break;
      case DocumentType::Back:
        backDocumentPath_.reset();
        break;
      case DocumentType::Passport:
        passportPath_.reset();
        break;
    }
    // cardDetectionSuccess reads this on the capture queue, which is why it is set under the lock.
    documentType_ = documentType;
  }
  std::shared_ptr<ui::UIViewController> screen;
  std::function<void()> unavailable;
  try {
    // The detector receives a strong reference to this scanner as its delegate.
    auto self = shared_from_this();
    if (documentType == DocumentType::Passport) {
      screen = talvexlite::PassportDetectionManager(self).startPassportDetection();
    } else {
      auto side = documentType == DocumentType::Back ? talvexlite::CardSide::back : talvexlite::CardSide::front;
      screen = talvexlite::CardDetectionManager(self, side).startCardDetection();
    }
  } catch (const talvexlite::CaptureUnavailableError&) {
    std::printf("error\n");
    // The applicant learns of it like of any failed capture; the screen closes itself.
    unavailable = [delegate = delegate()] {
      if (delegate) delegate->documentScanFailed(kSomethingWentWrong);
    };
  }
  // Any path that produced no screen, including the unavailable one, gets a self-closing screen,
  // so the caller always has something to present.
  if (!screen) screen = std::make_shared<internal::UnavailableCaptureViewController>(std::move(unavailable));
  // Kept so that addTitleLabel can reach the view of the screen just made.
  documentScanVC_ = screen;
  addTitleLabel(documentType);
  return screen;
}

void TalvexLiteDocumentScanner::addTitleLabel(DocumentType documentType) {
  // The single label is moved from the previous capture screen onto the new one.
  titleLabel_->removeFromSuperview();
  titleLabel_->textAlignment = ui::NSTextAlignment::center;
  titleLabel_->text = talvexlite::LocalizationManager::localizedString(titleKey(documentType));
  titleLabel_->textColor = ui::UIColor::white();
  titleLabel_->font = ui::UIFont::boldSystemFont(16);
  titleLabel_->accessibilityIdentifier = "titleLabel";
  const auto& root = documentScanVC_->view();
  root->addSubview(titleLabel_);
  titleLabel_->translatesAutoresizingMaskIntoConstraints = false;
  // Pinned 30 points in from the leading edge and 20 points down from the top of the capture
  // screen's root view.
  ui::NSLayoutConstraint::activate({titleLabel_->leadingAnchor().constraint(root->leadingAnchor(), 30),
                                    titleLabel_->topAnchor().constraint(root->topAnchor(), 20)});
}

void TalvexLiteDocumentScanner::report(const std::optional<std::string>& location) {
  // The delegate is read under the lock but called without it held, so a delegate that calls back
  // into the scanner does not block on the mutex.
  auto receiver = delegate();
  if (!receiver) return;
  if (location) {
    receiver->documentScanSucceeded(*location);
  } else {
    receiver->documentScanFailed(kSomethingWentWrong);
  }
}

void TalvexLiteDocumentScanner::store(const talvexlite::ImagePtr& image, DocumentType kind) {
  // Example: a Back capture is written to kBackImageFile; anything other than Front or Back goes
  // to the passport file.
  const char* file = kind == DocumentType::Front  ? kFrontImageFile
                     : kind == DocumentType::Back ? kBackImageFile
                                                  : kPassportImageFile;
  std::optional<std::string> location;
  // A null image leaves the location empty, which is then reported as a failure.
  if (image) location = saveImage(*image, file);
  // Only a saved picture replaces the stored path; after a failed save, the path that startScan
  // reset stays empty.
  if (location) {
    std::lock_guard lock(mutex_);
    switch (kind) {
      case DocumentType::Front:
        frontDocumentPath_ = location;
        break;
      case DocumentType::Back:
        backDocumentPath_ = location;
        break;
      case DocumentType::Passport:
        passportPath_ = location;
        break;
    }
  }
  report(location);
}

void TalvexLiteDocumentScanner::cardDetectionSuccess(const talvexlite::CardDetectionSuccessModel& with) {
  auto kind = documentType();
  // No startScan has recorded a side, so the card cannot be filed and is reported as a failure.
  if (!kind) {
    report(std::nullopt);
    return;
  }
  store(with.image, *kind);
}

void TalvexLiteDocumentScanner::passportDetectionDidSucceed(const talvexlite::PassportDetectionSuccessModel& with) {
  store(with.image, DocumentType::Passport);
}

void TalvexLiteDocumentScanner::passportDetectionDidFail(const talvexlite::PassportDetectionErrorModel&) {
  report(std::nullopt);
}

// Nothing is reported here; the presenting screen learns of the cancel when the capture screen
// closes.
void TalvexLiteDocumentScanner::passportDetectionDidCancel() {}

}  // namespace talvex
