// The update flow's passport and national-ID items: the onboarding steps' capture and review
// screens over the update flow's calls.
//
// Passport (storyboard "UpdatePassportStoryBoard"): "UpdatePassportPreScanViewController" captures
// and uploads the passport (the image alone), "UpdatePassportDataViewController" shows the reading
// with the Arabic name editable, rescans and approves; the approval ends the update with the
// update success popup.
// National ID (storyboard "UpdateNationalIdStoryBoard"): "UpdateNationalIdPreScanViewController"
// captures and uploads the front side (the image alone), "UpdateFrontNationalIdDataViewController"
// shows the reading with the English name editable, rescans (with the reading's customer id) and
// approves, then the card flip opens "UpdateBackNationalIdViewController", which captures the back
// side at once (with the customer id), shows it, rescans and approves; that approval ends the
// update with the update success popup.
//
// Leaving an item: the scan-error overlay's exit, and the pre-scan's error popup's "cancel", go
// back to the update hub. On a pre-scan screen every other failure (an authentication failure
// too) offers "retry" (a new capture) and "cancel"; on the review screens it goes to the base
// screen's popup, where an authentication failure ends the session. A failed passport rescan
// always shows the scan-error overlay.
//
// Shared state: the national-ID item writes the shared customer id (front upload) and "facePhoto"
// (front upload and rescan); the passport item writes nothing; neither writes Globales' customer
// record, so the update success reports the document number the session started with.
// Thread contract: main queue only, except the capture reports (capture queue).
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_DOCUMENT_SCREENS_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_DOCUMENT_SCREENS_H_

#include <memory>
#include <optional>
#include <string>

#include "TalvexFramework/steps/documents_face/national_id/back_national_id_view_controller.h"
#include "TalvexFramework/steps/documents_face/national_id/front_national_id_data_view_controller.h"
#include "TalvexFramework/steps/documents_face/national_id/national_id_pre_scan_view_controller.h"
#include "TalvexFramework/steps/documents_face/passport/passport_data_view_conntroller.h"
#include "TalvexFramework/steps/documents_face/passport/passport_pre_scan_view_controller.h"

namespace talvex {

// The front upload of the update: an accepted reading sets the shared customer id and
// "facePhoto"; a refused one is a ServerError with the gateway's message.
class UpdateNationalIdPreScanViewModel final : public NationalIdPreScanViewModel {
 public:
  using NationalIdPreScanViewModel::NationalIdPreScanViewModel;

 protected:
  void handleUploadResponse(const UploadNationalIdImageResponseModel& reply) override;
};

// The front review of the update: an accepted rescan sets "facePhoto" only.
class UpdateFrontNationalIdDataViewModel final : public FrontNationalIdDataViewModel {
 public:
  using FrontNationalIdDataViewModel::FrontNationalIdDataViewModel;

 protected:
  void keepReading(const UploadNationalIdImageResponseModel& reply) override;
};

using UpdateBackNationaIdDataViewModel = BackNationalIdViewModel;

// The passport upload of the update: no customer id, nothing kept but the reading.
class UpdatePassportPreScanViewModel final : public PassportPreScanViewModel {
 public:
  using PassportPreScanViewModel::PassportPreScanViewModel;

 protected:
  std::optional<std::string> uploadCustomerId() const override { return std::nullopt; }
  void keepReading(const UploadPassportImageResponseModel&) override {}
};

// The passport review of the update: a rescan carries no customer id, keeps nothing but the
// reading, and any failed rescan request is shown as a scan error.
class UpdatePassportDataViewModel final : public PassportDataViewModel {
 public:
  using PassportDataViewModel::PassportDataViewModel;

 protected:
  std::optional<std::string> rescanCustomerId() const override { return std::nullopt; }
  void keepRescan(const UploadPassportImageResponseModel&) override {}
  std::shared_ptr<const TalvexError> rescanFailure(std::shared_ptr<const TalvexError> error) const override;
};

// Resolves "UpdateUploadFrontImageUseCase" and "CustomerSharedData".
class UpdateNationalIdPreScanViewController final : public NationalIdPreScanViewController {
 public:
  UpdateNationalIdPreScanViewController();

 protected:
  void navigateToFrontData(const UploadNationalIdImageResponseModel& reply) override;
  void showScanError(const std::shared_ptr<const TalvexError>& error) override;
};

// Resolves "UpdateUploadFrontImageUseCase", "UpdateNationalIdApproveFrontUseCase" and
// "IsTranslationEnableldUseCase" (held, never run).
class UpdateFrontNationalIdDataViewController final : public FrontNationalIdDataViewController {
 public:
  UpdateFrontNationalIdDataViewController();

 protected:
  void openBackNationalId() override;
  void leaveAfterScanError(const std::shared_ptr<const TalvexError>& error) override;

 private:
  std::shared_ptr<void> isTranslationEnableldUseCase_;
};

// Resolves "UpdateNationalIdUploadBackImageUseCase" and "UpdateNationalIdApproveBackUseCase".
class UpdateBackNationalIdViewController final : public BackNationalIdViewController {
 public:
  UpdateBackNationalIdViewController();

 protected:
  void goToNextStep() override;
  void leaveAfterScanError(const std::shared_ptr<const TalvexError>& error) override;
};

// Resolves "UploadUpdatePassportImageUseCase".
class UpdatePassportPreScanViewController final : public PassportPreScanViewController {
 public:
  UpdatePassportPreScanViewController();

 protected:
  void showScanError(const std::shared_ptr<const TalvexError>& error) override;
  void navigateToPassportData(const UploadPassportImageResponseModel& reply) override;
};

// Resolves "ApproveUpdatePassportUseCase" and "UploadUpdatePassportImageUseCase".
class UpdatePassportDataViewController final : public PassportDataViewConntroller {
 public:
  UpdatePassportDataViewController();

 protected:
  void approved() override;
  void leaveAfterScanError(const std::shared_ptr<const TalvexError>& error) override;
  // The text of "cancel": leaving goes back to the steps hub.
  std::optional<std::string> scanErrorExitTitle() const override;
};

// Registers the scenes of "UpdateNationalIdStoryBoard" and "UpdatePassportStoryBoard" in the
// framework bundle.
void registerUpdateDocumentScenes();

// Registers the screens of the security-question, location, passport and national-ID items, where
// the hub's gates find them (updateTypeViewController).
void registerUpdateDocumentAndLocationScreens();

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_DOCUMENT_SCREENS_H_
