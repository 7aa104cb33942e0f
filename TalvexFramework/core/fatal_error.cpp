/*
 * Prints the message with %.*s, since a string_view need not end in NUL, then flushes standard
 * error so the line is written out before the abort.
 */
#include "TalvexFramework/core/fatal_error.h"

#include <cstdio>
#include <cstdlib>

namespace talvex {

void fatalError(std::string_view message) {
  std::fprintf(stderr, "Fatal error: %.*s\n", static_cast<int>(message.size()), message.data());
  std::fflush(stderr);
  std::abort();
}

}  // namespace talvex
