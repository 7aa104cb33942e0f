#include "TalvexFramework/core/helpers/image_helpers.h"

#include "platform/foundation/app_home.h"
#include "platform/foundation/file_manager.h"

namespace talvex {

void ImageHelpers::deleteImage(std::string_view name) {
  using platform::foundation::FileManager;
  if (!platform::foundation::isPlainFileName(name)) return;
  const auto location = platform::foundation::documentsDirectory() / std::string(name);
  if (FileManager::fileExists(location)) {
    // A removal that fails leaves the file in place; there is nobody to tell.
    (void)FileManager::removeItem(location);
  }
}

}  // namespace talvex
