// Stops the program the way the platform's uncaught exceptions would: one line, then abort.
#ifndef PLATFORM_UI_INTERNAL_FATAL_H_
#define PLATFORM_UI_INTERNAL_FATAL_H_

#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform::ui::internal {

[[noreturn]] inline void fatal(const std::string& message) {
  std::fprintf(stderr, "Fatal error: %s\n", message.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace platform::ui::internal

#endif  // PLATFORM_UI_INTERNAL_FATAL_H_
