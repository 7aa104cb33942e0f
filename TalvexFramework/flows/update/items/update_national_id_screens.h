// The update flow's national-ID item: the onboarding steps' capture and review screens over the
// update flow's calls (storyboard "UpdateNationalIdStoryBoard"). "UpdateNationalIdPreScanViewController"
// captures and uploads the front side (the image alone), "UpdateFrontNationalIdDataViewController"
// shows the reading with the English name editable, rescans (with the reading's customer id) and
// approves, then the card flip opens "UpdateBackNationalIdViewController", which captures the back
// side at once (with the customer id), shows it, rescans and approves; that approval ends the
// update with the update success popup.
//
// Leaving: the scan-error overlay's exit, and the pre-scan's error popup's "cancel", go back to the
// update hub. On the pre-scan every other failure (an authentication failure too) offers "retry" (a
// new capture) and "cancel"; on the review screens it goes to the base screen's popup, where an
// authentication failure ends the session.
//
// Shared state: the item writes the shared customer id (front upload) and "facePhoto" (front upload
// and rescan), never Globales' customer record, so the update success reports the document number
// the session started with.
// Thread contract: main queue only, except the capture reports (capture queue).
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_NATIONAL_ID_SCREENS_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_NATIONAL_ID_SCREENS_H_

#include <memory>

#include "TalvexFramework/steps/documents_face/national_id/back_national_id_view_controller.h"
#include "TalvexFramework/steps/documents_face/national_id/front_national_id_data_view_controller.h"
#include "TalvexFramework/steps/documents_face/national_id/national_id_pre_scan_view_controller.h"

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

// Registers the scenes of "UpdateNationalIdStoryBoard" in the framework bundle.
void registerUpdateNationalIdScenes();

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_NATIONAL_ID_SCREENS_H_
