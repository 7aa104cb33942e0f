// How a thrown exception becomes a publisher failure (tryMap, and any code that catches at a boundary).
#ifndef PLATFORM_REACTIVE_THROWN_ERROR_H_
#define PLATFORM_REACTIVE_THROWN_ERROR_H_

#include <string>

#include "platform/foundation/error.h"

namespace platform::reactive {

// The failure for a thrown exception that is not a platform::Error; description() is its what().
class ExceptionError final : public Error {
 public:
  explicit ExceptionError(std::string what) : what_(std::move(what)) {}
  std::string description() const override { return what_; }

 private:
  std::string what_;
};

// The exception being handled (call inside a catch block) as an ErrorPtr:
// - a thrown ErrorPtr is returned as it is;
// - a thrown object derived from platform::Error (e.g. NSError) is returned as itself, keeping its
//   dynamic type for dynamic_cast (the pointer keeps the exception object alive);
// - any other std::exception becomes an ExceptionError with its what();
// - anything else becomes an ExceptionError "unknown exception".
ErrorPtr errorFromCurrentException();

}  // namespace platform::reactive

#endif  // PLATFORM_REACTIVE_THROWN_ERROR_H_
