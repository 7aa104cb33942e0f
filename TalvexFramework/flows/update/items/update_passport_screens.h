// The update flow's passport item: the onboarding steps' capture and review screens over the
// update flow's calls (storyboard "UpdatePassportStoryBoard"). "UpdatePassportPreScanViewController"
// captures and uploads the passport (the image alone), "UpdatePassportDataViewController" shows the
// reading with the Arabic name editable, rescans and approves; the approval ends the update with
// the update success popup.
//
// Leaving: the scan-error overlay's exit, and the pre-scan's error popup's "cancel", go back to the
// update hub. On the pre-scan every other failure (an authentication failure too) offers "retry" (a
// new capture) and "cancel"; on the review screen a failed rescan always shows the scan-error
// overlay, any other failure the base screen's popup, where an authentication failure ends the
// session. The item writes no shared state.
// Thread contract: main queue only, except the capture reports (capture queue).
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_PASSPORT_SCREENS_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_PASSPORT_SCREENS_H_

#include <memory>
#include <optional>
#include <string>

#include "TalvexFramework/steps/documents_face/passport/passport_data_view_conntroller.h"
#include "TalvexFramework/steps/documents_face/passport/passport_pre_scan_view_controller.h"

namespace talvex {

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

// Registers the scenes of "UpdatePassportStoryBoard" in the framework bundle.
void registerUpdatePassportScenes();

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_PASSPORT_SCREENS_H_
