// The body of a failed reply: an error list and a message, both optional. Other members of the
// object are ignored.
#ifndef TALVEXFRAMEWORK_NETWORKING_ERRORS_FAILURE_RESPONSE_MODEL_H_
#define TALVEXFRAMEWORK_NETWORKING_ERRORS_FAILURE_RESPONSE_MODEL_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvex {

struct FailureResponseModel {
  std::optional<std::vector<std::string>> error;  // "error"
  std::optional<std::string> message;             // "message"

  // Decodes a reply body; nullopt when it is not JSON, passes the bounds of an error body (nesting,
  // list length, kMaximumErrorBodyValues values and members), is not an object, or a member has
  // another type (a number in the "error" list, for example). An absent or null member is nullopt.
  static std::optional<FailureResponseModel> decode(std::string_view body);

  bool operator==(const FailureResponseModel&) const = default;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_NETWORKING_ERRORS_FAILURE_RESPONSE_MODEL_H_
