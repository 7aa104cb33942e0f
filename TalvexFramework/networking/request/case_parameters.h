// The body source of a request type whose cases are records (a std::variant): a request-model
// record gives its body map, a case without one (a plain tag) gives none.
//
//   RequestParameters ForgetRequest::parameters() const { return caseParameters(case_); }
//
// Thread contract: a pure function of its argument.
#ifndef TALVEXFRAMEWORK_NETWORKING_REQUEST_CASE_PARAMETERS_H_
#define TALVEXFRAMEWORK_NETWORKING_REQUEST_CASE_PARAMETERS_H_

#include <type_traits>
#include <variant>

#include "TalvexFramework/networking/request/request_protocol.h"

namespace talvex {

template <class... Cases>
RequestParameters caseParameters(const std::variant<Cases...>& value) {
  return std::visit(
      [](const auto& record) -> RequestParameters {
        if constexpr (RequestModel<std::decay_t<decltype(record)>>) {
          return record.parameters();
        } else {
          return std::monostate{};
        }
      },
      value);
}

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_NETWORKING_REQUEST_CASE_PARAMETERS_H_
