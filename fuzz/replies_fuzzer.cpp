// Feeds arbitrary reply bodies through the reply side of the pipeline: the environment's response
// adapter, the status mapping (with the failure-record reading of its errors) and the decoding of
// the start-up records and the step records they carry.
//
// Input layout:
//   byte 0   bit 0: encrypted environment (else local); bit 1: the body is a file;
//            bits 2-7: index into kStatuses
//   byte 1   index into the records of decodeRecord
//   rest     the reply body as it came off the wire
//
// The reply step is the one of APIManager::handleResponse, written out here because that header
// carries std::expected, which clang 14 cannot compile against libstdc++ 12.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "TalvexFramework/core/startup/splash_response_models_json.h"
#include "TalvexFramework/core/steps/step_model_json.h"
#include "TalvexFramework/networking/adapters/response_adapter.h"
#include "TalvexFramework/networking/api/status_mapping.h"
#include "TalvexFramework/networking/errors/talvex_error.h"
#include "TalvexFramework/networking/records/response_models_json.h"

namespace {

using platform::foundation::Data;

// The fuzz corpus's cipher key: 16 characters whose UTF-16LE bytes are the AES-256 key.
// fuzz/make_corpus.sh seals the envelopes of the seed corpus with the same text.
constexpr const char* kFuzzCipherKey = "FuzzCipherKey-16";

constexpr int kStatuses[] = {200, 201, 202, 204, 299, 100, 199, 300, 304, 400, 401, 403,
                             404, 409, 422, 499, 500, 502, 503, 599, 600, 0,   -1,  999};

std::string_view textOf(const Data& data) {
  return std::string_view(reinterpret_cast<const char*>(data.data()), data.size());
}

// Decodes `body` as T the way the pipeline's decode step does: a JSON exception is a decoding
// failure; anything else escaping is a fault.
template <typename T>
void decodeAs(std::string_view body) {
  try {
    T value = nlohmann::json::parse(body).template get<T>();
    // Encoding back must not throw on anything that decoded.
    nlohmann::json encoded = value;
    (void)encoded.dump();
  } catch (const nlohmann::json::exception&) {
  }
}

void decodeRecord(std::uint8_t selector, std::string_view body) {
  using namespace talvex;
  switch (selector % 9) {
    case 0:
      return decodeAs<TokenResponseModel>(body);
    case 1:
      return decodeAs<InitializeRequestResponseModel>(body);
    case 2:
      return decodeAs<std::vector<StepModel>>(body);
    case 3:
      return decodeAs<GetCurrentStepResponseModel>(body);
    case 4:
      return decodeAs<EmptyResponseModel>(body);
    case 5:
      return decodeAs<StringValueResponseModel>(body);
    case 6:
      return decodeAs<BoolValueResponseModel>(body);
    case 7:
      return decodeAs<TalvexResponseModel<std::vector<StepModel>>>(body);
    default: {
      // The document types of every decoded step.
      try {
        auto steps = nlohmann::json::parse(body).get<std::vector<StepModel>>();
        for (const StepModel& step : steps) (void)step.registrationStepSettingTypes();
      } catch (const nlohmann::json::exception&) {
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("TALVEX_CIPHER_KEY", kFuzzCipherKey, 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size < 2) return 0;
  const std::uint8_t path = bytes[0];
  const std::uint8_t record = bytes[1];
  const std::string_view body(reinterpret_cast<const char*>(bytes + 2), size - 2);

  static const talvex::PlainResponseAdapter plain;
  static const talvex::EncryptedResponseAdapter encrypted;
  const talvex::ResponseAdapter& adapter = (path & 1) ? static_cast<const talvex::ResponseAdapter&>(encrypted) : plain;
  const bool isFile = (path & 2) != 0;
  const int status = kStatuses[(path >> 2) % std::size(kStatuses)];

  std::optional<Data> adapted = adapter.adapt(body, isFile);
  if (adapted && body.empty() && !adapted->empty()) std::abort();  // an empty body stays empty

  if (status < 200 || status > 299) {
    auto error = talvex::errorForStatusCode(status, adapted ? textOf(*adapted) : body);
    if (!error) std::abort();
    (void)error->description();
    (void)error->message().size();
    return 0;
  }
  if (!adapted) return 0;  // the pipeline fails such a reply as unexpected
  std::string_view decoded = textOf(*adapted);
  if (status == 201 || status == 204 || (status == 200 && adapted->empty())) decoded = talvex::kSuccessReplacementBody;
  decodeRecord(record, decoded);
  return 0;
}
