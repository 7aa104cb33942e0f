// The values of a request body map: texts, numbers, Booleans, null, lists and nested maps, i.e.
// what a JSON object can hold. Request-model records build their bodies from these.
//
//   Parameters body{{"status", 1}, {"nationalId", "2990101"}, {"steps", ParameterValue::Array{8, 1}}};
//
// A plain value: copies are independent.
#ifndef TALVEXFRAMEWORK_NETWORKING_REQUEST_PARAMETER_VALUE_H_
#define TALVEXFRAMEWORK_NETWORKING_REQUEST_PARAMETER_VALUE_H_

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace talvex {

class ParameterValue {
 public:
  using Array = std::vector<ParameterValue>;
  using Object = std::map<std::string, ParameterValue>;
  using Storage = std::variant<std::nullptr_t, bool, std::int64_t, double, std::string, Array, Object>;

  ParameterValue() : storage_(nullptr) {}
  ParameterValue(std::nullptr_t) : storage_(nullptr) {}
  ParameterValue(bool value) : storage_(value) {}
  ParameterValue(int value) : storage_(std::int64_t{value}) {}
  ParameterValue(std::int64_t value) : storage_(value) {}
  ParameterValue(double value) : storage_(value) {}
  ParameterValue(std::string value) : storage_(std::move(value)) {}
  ParameterValue(const char* value) : storage_(std::string(value)) {}
  ParameterValue(Array value) : storage_(std::move(value)) {}
  ParameterValue(Object value) : storage_(std::move(value)) {}

  const Storage& storage() const { return storage_; }
  // The text when this value is one, else nullptr.
  const std::string* text() const { return std::get_if<std::string>(&storage_); }

  bool operator==(const ParameterValue&) const = default;

 private:
  Storage storage_;
};

// A body map: one JSON object.
using Parameters = ParameterValue::Object;

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_NETWORKING_REQUEST_PARAMETER_VALUE_H_
