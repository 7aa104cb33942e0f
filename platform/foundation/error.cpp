/*
 * Builds NSError's description text from its domain and code alone.
 */
#include "platform/foundation/error.h"

namespace platform {

std::string NSError::description() const {
  return "Error Domain=" + domain_ + " Code=" + std::to_string(code_) + " \"(null)\"";
}

}  // namespace platform
