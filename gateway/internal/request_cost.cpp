#include "gateway/internal/request_cost.h"

#include <algorithm>
#include <initializer_list>

#include "gateway/internal/envelope.h"
#include "gateway/internal/record_file.h"
#include "gateway/internal/request_json.h"
#include "gateway/recorded_request.h"

namespace talvex::gateway::internal {

namespace {

// A text's allocation beside its bytes: the string object, malloc's header and rounding.
constexpr std::size_t kTextBytes = 64;

std::size_t readingBytes(BodyReading reading, std::size_t length) {
  switch (reading) {
    case BodyReading::none:
      return 0;
    case BodyReading::json:
      return jsonReadingPeak(length);
    case BodyReading::envelope:
      return envelopeOpeningPeak(length);
    case BodyReading::form:
      // The parts (their contents never longer than the body together), then their fields as text.
      return length + fieldsTextBound(length);
    case BodyReading::secureForm:
      // The parts, then their fields as text, or the "Data" part opened in its own buffer and its
      // plain text read as JSON, as an envelope's.
      return std::max(length + fieldsTextBound(length), envelopeOpeningPeak(length));
  }
  return 0;
}

}  // namespace

std::size_t fieldsTextBound(std::size_t bodyLength) {
  constexpr std::size_t kEscapedByte = 6;
  return kEscapedByte * std::min(bodyLength, kMaximumKeptBodyLength + (64u << 10)) + (256u << 10);
}

std::size_t headBytes(const ServedRequest& request) {
  std::size_t bytes = request.method.size() + kTextBytes + 3 * (request.target.size() + kTextBytes);
  for (const auto& [name, value] : request.headers) bytes += name.size() + value.size() + 2 * kTextBytes;
  return bytes;
}

std::size_t longestHeadBytes() { return 4 * (kMaximumHeadLength + kTextBytes) + 2 * kTextBytes * kMaximumHeadLines; }

std::size_t heldBesidesBody(BodyReading reading, std::size_t bodyLength, bool recording) {
  const std::size_t read = readingBytes(reading, bodyLength);
  if (!recording) return read;
  return std::max(read, lineWritingPeak(bodyLength));
}

std::size_t heldByLongestRequest(std::size_t requestLength, bool recording) {
  std::size_t most = 0;
  for (const BodyReading reading :
       {BodyReading::json, BodyReading::envelope, BodyReading::form, BodyReading::secureForm}) {
    most = std::max(most, heldBesidesBody(reading, requestLength, recording));
  }
  return requestLength + longestHeadBytes() + most;
}

}  // namespace talvex::gateway::internal
