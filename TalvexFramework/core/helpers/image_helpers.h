// Removal of the capture files kept in the app's documents folder.
// Stateless; safe from any thread (the base screen calls it on the main queue).
#ifndef TALVEXFRAMEWORK_CORE_HELPERS_IMAGE_HELPERS_H_
#define TALVEXFRAMEWORK_CORE_HELPERS_IMAGE_HELPERS_H_

#include <string_view>

namespace talvex {

class ImageHelpers {
 public:
  ImageHelpers() = delete;

  // Deletes the file `name` of the documents folder when it exists. Nothing happens when it
  // does not, and a failed removal is ignored. `name` must be one plain file name: the empty
  // name, "." and "..", and names holding a "/" or a NUL are refused and nothing is deleted, so
  // no name can reach outside the documents folder or remove the folder itself.
  static void deleteImage(std::string_view name);
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_HELPERS_IMAGE_HELPERS_H_
