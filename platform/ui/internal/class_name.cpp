/*
 * Demangles through the C++ ABI, falls back to the raw name, and drops the namespace.
 */
#include "platform/ui/internal/class_name.h"

#include <cxxabi.h>

#include <cstdlib>

namespace platform::ui::internal {

std::string className(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  auto angle = name.find('<');
  // Looks for "::" only up to the first '<', so template arguments keep theirs: "a::B<c::D>" gives
  // "B<c::D>".
  auto colon = name.rfind("::", angle);
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace platform::ui::internal
