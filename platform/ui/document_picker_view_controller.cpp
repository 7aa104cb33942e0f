/*
 * Presents files for export and writes them into a chosen folder. viewDidLoad lists one label per
 * file; exportTo and cancel end the session by dismissing the controller and then reporting to the
 * delegate, if it is still alive.
 */
#include "platform/ui/document_picker_view_controller.h"

#include "platform/dispatch/dispatch_queue.h"
#include "platform/foundation/file_manager.h"
#include "platform/ui/label.h"

namespace platform::ui {

using foundation::FileManager;

UIDocumentPickerViewController::UIDocumentPickerViewController(std::vector<std::filesystem::path> forExporting,
                                                               bool asCopy)
    : urls_(std::move(forExporting)), asCopy_(asCopy) {}

void UIDocumentPickerViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  CGFloat top = 80;
  // Labels are 24 high and 32 apart from y 80, inset 16 on each side. Their identifiers carry the
  // file's index so each row can be found.
  for (std::size_t i = 0; i < urls_.size(); ++i) {
    auto label = std::make_shared<UILabel>(CGRect{16, top, view()->bounds().size.width - 32, 24});
    label->accessibilityIdentifier = "documentName." + std::to_string(i);
    const auto& file = urls_[i];
    label->text = (shouldShowFileExtension ? file.filename() : file.stem()).string();
    view()->addSubview(label);
    top += 32;
  }
}

std::optional<std::vector<std::filesystem::path>> UIDocumentPickerViewController::exportTo(
    const std::filesystem::path& folder) {
  dispatch::assertOnMainQueue();
  std::error_code error;
  // A missing or non-directory folder fails before anything is read or written.
  if (!std::filesystem::is_directory(folder, error)) return std::nullopt;
  std::vector<std::filesystem::path> exported;
  for (const auto& file : urls_) {
    // Each file is read up to maximumFileSize and written under its own name. The first failed
    // read or write returns nullopt, leaving earlier copies in the folder and every original in
    // place.
    auto bytes = FileManager::contents(file, maximumFileSize);
    if (!bytes) return std::nullopt;
    auto target = folder / file.filename();
    if (!FileManager::writeAtomically(target, *bytes)) return std::nullopt;
    exported.push_back(std::move(target));
  }
  // Originals are removed only after every copy has succeeded, and only when not exporting as a
  // copy.
  if (!asCopy_) {
    for (const auto& file : urls_) FileManager::removeItem(file);
  }
  // Takes a shared reference before dismissing, so self stays valid for the delegate call.
  auto self = sharedAs<UIDocumentPickerViewController>();
  dismiss(true);
  if (auto listener = delegate.lock()) listener->documentPickerDidPickDocumentsAt(*self, exported);
  return exported;
}

void UIDocumentPickerViewController::cancel() {
  dispatch::assertOnMainQueue();
  auto self = sharedAs<UIDocumentPickerViewController>();
  dismiss(true);
  if (auto listener = delegate.lock()) listener->documentPickerWasCancelled(*self);
}

}  // namespace platform::ui
