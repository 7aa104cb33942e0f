#include "TalvexFramework/steps/documents_face/capture/capture_files.h"

#include <algorithm>
#include <system_error>

#include "platform/foundation/app_home.h"
#include "platform/foundation/base64.h"
#include "platform/foundation/file_manager.h"
#include "platform/foundation/file_url.h"

namespace talvex {

namespace fs = std::filesystem;
using platform::foundation::FileManager;

namespace {

// `path` with links and dots resolved lies inside `folder` (also resolved).
bool liesInside(const fs::path& path, const fs::path& folder) {
  std::error_code error;
  fs::path resolved = fs::canonical(path, error);
  if (error) return false;
  fs::path base = fs::canonical(folder, error);
  if (error) return false;
  auto [end, _] = std::mismatch(base.begin(), base.end(), resolved.begin(), resolved.end());
  return end == base.end() && resolved != base;
}

}  // namespace

std::optional<fs::path> documentsDirectoryURL() {
  fs::path folder = platform::foundation::documentsDirectory();
  if (!FileManager::createPrivateDirectories(folder)) return std::nullopt;
  return folder;
}

std::optional<std::string> saveImage(const platform::graphics::UIImage& image, std::string_view name) {
  if (!platform::foundation::isPlainFileName(name)) return std::nullopt;
  auto png = image.pngData();
  // A file the upload would not read is refused now, while the capture can still fail.
  if (!png || png->size() > kMaxCaptureFileSize) return std::nullopt;
  auto folder = documentsDirectoryURL();
  if (!folder) return std::nullopt;
  fs::path location = *folder / std::string(name);
  if (!FileManager::writeAtomically(location, *png)) return std::nullopt;
  return platform::foundation::fileURLString(location);
}

std::string imageText(std::string_view location) {
  auto path = platform::foundation::pathFromFileURL(location);
  if (!path) return {};
  if (!FileManager::isRegularFile(*path) || !liesInside(*path, platform::foundation::documentsDirectory())) return {};
  std::shared_ptr<const platform::graphics::UIImage> image;
  {
    // The file's bytes are let go once decoded, before the picture is encoded again.
    auto bytes = FileManager::contents(*path, kMaxCaptureFileSize);
    if (!bytes) return {};
    image = platform::graphics::UIImage::fromData(*bytes);
  }
  if (!image) return {};
  auto jpeg = image->jpegData(0.3);
  if (!jpeg) return {};
  return platform::foundation::base64Encoded(*jpeg);
}

}  // namespace talvex
