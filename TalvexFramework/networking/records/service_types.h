// Two small services that the registry creates for the networking layer; no request uses them.
//
// Thread contract: immutable after construction.
#ifndef TALVEXFRAMEWORK_NETWORKING_RECORDS_SERVICE_TYPES_H_
#define TALVEXFRAMEWORK_NETWORKING_RECORDS_SERVICE_TYPES_H_

namespace talvex {

// How a decoder matches JSON keys to record members.
enum class KeyDecodingStrategy { useDefaultKeys, convertFromSnakeCase };

struct JSONDecoderSettings {
  KeyDecodingStrategy keyDecodingStrategy = KeyDecodingStrategy::useDefaultKeys;
};

// Registered under "DataParserProtocol"; nothing resolves it. Replies are decoded by the
// pipeline's own decoder with default settings, never with this one.
class DataParserProtocol {
 public:
  virtual ~DataParserProtocol() = default;
};

class DataParser final : public DataParserProtocol {
 public:
  JSONDecoderSettings jsonDecoder{KeyDecodingStrategy::convertFromSnakeCase};
};

// Registered under "PinningManagerProtocol" and held by the API manager factory. No pinning takes
// place: sessions verify certificates the platform's standard way.
class PinningManagerProtocol {
 public:
  virtual ~PinningManagerProtocol() = default;
};

class PinningManager final : public PinningManagerProtocol {};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_NETWORKING_RECORDS_SERVICE_TYPES_H_
