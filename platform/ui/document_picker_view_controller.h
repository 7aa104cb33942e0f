// Stand-in for UIDocumentPickerViewController in export mode (init(forExporting:asCopy:)): the
// system screen on which the user chooses where the given documents go. Presented by the app; the
// user (a test or the example host) then picks a destination folder or cancels. Either way the
// picker dismisses itself and tells its delegate. The screen lists the documents' names.
//
//   auto picker = std::make_shared<UIDocumentPickerViewController>(std::vector{file}, true);
//   picker->shouldShowFileExtension = true;
//   screen->present(picker, true);
//   ...
//   picker->exportTo(folder);   // the user's choice
//
// Thread contract: main queue only.
#ifndef PLATFORM_UI_DOCUMENT_PICKER_VIEW_CONTROLLER_H_
#define PLATFORM_UI_DOCUMENT_PICKER_VIEW_CONTROLLER_H_

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/view_controller.h"

namespace platform::ui {

class UIDocumentPickerViewController;

class UIDocumentPickerDelegate {
 public:
  virtual ~UIDocumentPickerDelegate() = default;
  // documentPicker(_:didPickDocumentsAt:): the documents' new locations.
  virtual void documentPickerDidPickDocumentsAt(UIDocumentPickerViewController& picker,
                                                const std::vector<std::filesystem::path>& urls) {}
  virtual void documentPickerWasCancelled(UIDocumentPickerViewController& picker) {}
};

class UIDocumentPickerViewController : public UIViewController {
 public:
  // `asCopy` true leaves the documents where they are; false moves them.
  UIDocumentPickerViewController(std::vector<std::filesystem::path> forExporting, bool asCopy);

  const std::vector<std::filesystem::path>& urls() const { return urls_; }
  bool asCopy() const { return asCopy_; }
  bool shouldShowFileExtension = false;
  std::weak_ptr<UIDocumentPickerDelegate> delegate;

  // The largest document exported: the documents an app hands over are the ones it downloaded
  // (a download is at most 64 MiB).
  static constexpr std::uintmax_t maximumFileSize = 64u << 20;

  // The user chose `folder` (which must exist): each document is written there under its own name
  // (atomically, mode 0600, replacing a file of that name), the picker is dismissed and the
  // delegate hears the new locations, which are returned. When a document cannot be read (or holds
  // more than maximumFileSize bytes) or written, nothing more is written, the picker stays and
  // nullopt is returned.
  std::optional<std::vector<std::filesystem::path>> exportTo(const std::filesystem::path& folder);
  // The user cancelled: the picker is dismissed and the delegate told.
  void cancel();

  void viewDidLoad() override;

 private:
  std::vector<std::filesystem::path> urls_;
  bool asCopy_;
};

}  // namespace platform::ui

#endif  // PLATFORM_UI_DOCUMENT_PICKER_VIEW_CONTROLLER_H_
