// A reply that does not decode into the record the caller asked for. It stands beside the
// TalvexError family, not in it: view models end their loading state and drop it.
//
// Thread contract: immutable after construction.
#ifndef TALVEXFRAMEWORK_NETWORKING_ERRORS_DECODING_ERROR_H_
#define TALVEXFRAMEWORK_NETWORKING_ERRORS_DECODING_ERROR_H_

#include <string>

#include "platform/foundation/error.h"

namespace talvex {

class DecodingError : public platform::Error {
 public:
  // `reason` is the decoder's own account of the failure.
  explicit DecodingError(std::string reason) : reason_(std::move(reason)) {}

  const std::string& reason() const { return reason_; }
  std::string description() const override { return "DecodingError: " + reason_; }

 private:
  std::string reason_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_NETWORKING_ERRORS_DECODING_ERROR_H_
