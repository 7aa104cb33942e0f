// A body that is an encodable value (a record, or a list of records) rather than a map: the body
// adapters write its JSON encoding. Make one with makeEncodable (encodable_json.h).
//
// Thread contract: immutable; shared freely.
#ifndef TALVEXFRAMEWORK_NETWORKING_REQUEST_ENCODABLE_H_
#define TALVEXFRAMEWORK_NETWORKING_REQUEST_ENCODABLE_H_

#include <optional>
#include <string>

namespace talvex {

class Encodable {
 public:
  virtual ~Encodable() = default;
  // The compact JSON text of the value, or nullopt when it cannot be encoded.
  virtual std::optional<std::string> encodedJSON() const = 0;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_NETWORKING_REQUEST_ENCODABLE_H_
