#include "platform/foundation/internal/binary_location.h"

#include <dlfcn.h>
#include <link.h>

#include <system_error>

namespace platform::foundation {

std::optional<std::filesystem::path> binaryHolding(const void* address) {
  Dl_info info{};
  link_map* object = nullptr;
  if (::dladdr1(address, &info, reinterpret_cast<void**>(&object), RTLD_DL_LINKMAP) == 0 || object == nullptr) {
    return std::nullopt;
  }
  // The loader lists the executable under an empty name (for which dladdr() reports argv[0]); a
  // shared library under the path it was opened from.
  const std::filesystem::path file =
      object->l_name == nullptr || object->l_name[0] == '\0' ? "/proc/self/exe" : object->l_name;
  std::error_code error;
  std::filesystem::path resolved = std::filesystem::canonical(file, error);
  if (error) return std::nullopt;
  return resolved;
}

}  // namespace platform::foundation
