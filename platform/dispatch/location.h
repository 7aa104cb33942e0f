// SourceLocation: where a task was posted from, for diagnostics. std::source_location where the
// compiler and its standard library provide it; else a stand-in with the same members, filled by
// the compiler built-ins that clang and gcc have (the fuzzing build's clang 14 has no
// std::source_location with the standard library of this tree).
//
// A plain value.
#ifndef PLATFORM_DISPATCH_LOCATION_H_
#define PLATFORM_DISPATCH_LOCATION_H_

#include <cstdint>
#include <version>

#ifdef __cpp_lib_source_location
#include <source_location>
#endif

namespace platform::dispatch {

#ifdef __cpp_lib_source_location
using SourceLocation = std::source_location;
#else
class SourceLocation {
 public:
  static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                          const char* function = __builtin_FUNCTION(),
                                          std::uint_least32_t line = __builtin_LINE()) noexcept {
    SourceLocation location;
    location.file_ = file;
    location.function_ = function;
    location.line_ = line;
    return location;
  }

  constexpr const char* file_name() const noexcept { return file_; }
  constexpr const char* function_name() const noexcept { return function_; }
  constexpr std::uint_least32_t line() const noexcept { return line_; }
  constexpr std::uint_least32_t column() const noexcept { return 0; }

 private:
  const char* file_ = "";
  const char* function_ = "";
  std::uint_least32_t line_ = 0;
};
#endif

}  // namespace platform::dispatch

#endif  // PLATFORM_DISPATCH_LOCATION_H_
