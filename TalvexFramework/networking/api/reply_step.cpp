#include "TalvexFramework/networking/api/reply_step.h"

#include <memory>

#include "TalvexFramework/networking/api/status_mapping.h"
#include "TalvexFramework/networking/errors/talvex_error.h"

namespace talvex {

namespace {

using platform::Unexpected;
using platform::foundation::Data;

std::string_view textOf(const Data& data) {
  return std::string_view(reinterpret_cast<const char*>(data.data()), data.size());
}

}  // namespace

platform::Result<Data> handleReply(std::string_view data, const platform::net::URLResponse* response,
                                   const ResponseAdapter& responseAdapter) {
  const auto* http = dynamic_cast<const platform::net::HTTPURLResponse*>(response);
  if (http == nullptr) return Unexpected{std::make_shared<const TalvexError>("")};
  const int status = http->statusCode();
  std::optional<Data> adapted = responseAdapter.adapt(data, false);
  if (status < 200 || status > 299) {
    // A body that is no envelope is read as it came, so the message fallbacks apply.
    return Unexpected{errorForStatusCode(status, adapted ? textOf(*adapted) : data)};
  }
  // A success body that cannot be opened is never taken for an acknowledgement.
  if (!adapted) return Unexpected{std::make_shared<const UnExpectedError>("unExpectedError")};
  if (status == 201 || status == 204 || (status == 200 && adapted->empty())) {
    return platform::foundation::dataFromText(kSuccessReplacementBody);
  }
  return std::move(*adapted);
}

}  // namespace talvex
