#include "gateway/internal/request_json.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <rapidjson/reader.h>

namespace talvex::gateway::internal {

namespace {

using nlohmann::json;

// Builds a request's JSON value from a parser's events within kRequestJsonLimits.
class ValueBuilder {
 public:
  explicit ValueBuilder(json& root) : root_(root) {}

  bool add(json&& value) { return place(std::move(value)) != nullptr; }
  bool key(std::string&& name) {
    if (!counted()) return false;
    // A repeated name keeps its place and takes the last value, as nlohmann's own parse does.
    member_ = &(*open_.back().value)[std::move(name)];
    return true;
  }
  bool open(json&& container) {
    if (open_.size() >= kRequestJsonLimits.maxNesting) {
      exceeded = true;
      return false;
    }
    json* placed = place(std::move(container));
    if (placed == nullptr) return false;
    open_.push_back({placed, 0});
    return true;
  }
  bool close() {
    open_.pop_back();
    return true;
  }

  // Whether the parse stopped at a bound.
  bool exceeded = false;

 private:
  struct Open {
    json* value;
    std::size_t entries;
  };

  // One more value or member within the budget.
  bool counted() {
    if (++values_ <= kRequestJsonLimits.maxValues) return true;
    exceeded = true;
    return false;
  }

  // Places `value` where the parse stands; nullptr past a bound.
  json* place(json&& value) {
    if (!counted()) return nullptr;
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Open& in = open_.back();
    if (!in.value->is_array()) {
      *member_ = std::move(value);
      return member_;
    }
    if (++in.entries > kRequestJsonLimits.maxListLength) {
      exceeded = true;
      return nullptr;
    }
    in.value->push_back(std::move(value));
    return &in.value->back();
  }

  json& root_;
  std::vector<Open> open_;
  json* member_ = nullptr;
  std::size_t values_ = 0;
};

// nlohmann's events, each text moved out of the parser instead of copied.
class MovingReader final : public nlohmann::json_sax<json> {
 public:
  explicit MovingReader(ValueBuilder& builder) : builder_(builder) {}

  bool null() override { return builder_.add(json(nullptr)); }
  bool boolean(bool value) override { return builder_.add(json(value)); }
  bool number_integer(number_integer_t value) override { return builder_.add(json(value)); }
  bool number_unsigned(number_unsigned_t value) override { return builder_.add(json(value)); }
  bool number_float(number_float_t value, const string_t&) override { return builder_.add(json(value)); }
  bool string(string_t& value) override { return builder_.add(json(std::move(value))); }
  bool binary(binary_t& value) override { return builder_.add(json(std::move(value))); }
  bool start_object(std::size_t) override { return builder_.open(json::object()); }
  bool key(string_t& name) override { return builder_.key(std::move(name)); }
  bool end_object() override { return builder_.close(); }
  bool start_array(std::size_t) override { return builder_.open(json::array()); }
  bool end_array() override { return builder_.close(); }
  bool parse_error(std::size_t, const std::string&, const json::exception&) override { return false; }

 private:
  ValueBuilder& builder_;
};

// RapidJSON's events of an in-situ parse of a text without escapes, which writes each text's end
// over its closing quote: the texts are copied into the value straight from the body, and the
// quotes put back afterwards. Integers come as nlohmann reads them, a negative one signed and any
// other unsigned; a double is not read to nlohmann's last bit, so a body that has one is read again
// by nlohmann (sawDouble).
class InSituReader : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, InSituReader> {
 public:
  explicit InSituReader(ValueBuilder& builder) : builder_(builder) {}

  bool Null() { return builder_.add(json(nullptr)); }
  bool Bool(bool value) { return builder_.add(json(value)); }
  bool Int(int value) { return builder_.add(json(static_cast<std::int64_t>(value))); }
  bool Uint(unsigned value) { return builder_.add(json(static_cast<std::uint64_t>(value))); }
  bool Int64(std::int64_t value) { return builder_.add(json(value)); }
  bool Uint64(std::uint64_t value) { return builder_.add(json(value)); }
  bool Double(double value) {
    sawDouble = true;
    return builder_.add(json(value));
  }
  bool String(const char* text, rapidjson::SizeType length, bool) {
    ends_.push_back(const_cast<char*>(text) + length);
    return builder_.add(json(std::string(text, length)));
  }
  bool Key(const char* name, rapidjson::SizeType length, bool) {
    ends_.push_back(const_cast<char*>(name) + length);
    return builder_.key(std::string(name, length));
  }
  bool StartObject() { return builder_.open(json::object()); }
  bool EndObject(rapidjson::SizeType) { return builder_.close(); }
  bool StartArray() { return builder_.open(json::array()); }
  bool EndArray(rapidjson::SizeType) { return builder_.close(); }

  // Puts the closing quotes back.
  void restore() {
    for (char* end : ends_) *end = '"';
  }

  bool sawDouble = false;

 private:
  ValueBuilder& builder_;
  std::vector<char*> ends_;
};

// `body` read by nlohmann's parser into `value`.
bool readMoving(std::string_view body, ValueBuilder& builder) {
  MovingReader reader(builder);
  return json::sax_parse(body, &reader);
}

}  // namespace

std::optional<nlohmann::json> readRequestJson(std::string& body) {
  // A body with an escape or a NUL is read by nlohmann, whose parser holds each text twice besides
  // the value; any other where it lies, the value its only copy.
  if (body.find_first_of(std::string_view("\\\0", 2)) == std::string::npos) {
    json value;
    ValueBuilder builder(value);
    InSituReader reader(builder);
    rapidjson::Reader parser;
    rapidjson::InsituStringStream stream(body.data());
    // Recursive: the builder refuses to open a level past the nesting bound before it recurses.
    constexpr unsigned kFlags = rapidjson::kParseInsituFlag | rapidjson::kParseValidateEncodingFlag;
    const bool parsed = !parser.Parse<kFlags>(stream, reader).IsError();
    reader.restore();
    if (builder.exceeded) return std::nullopt;
    if (!parsed) return json(json::value_t::discarded);
    if (!reader.sawDouble) return value;
  }
  json value;
  ValueBuilder builder(value);
  if (readMoving(body, builder)) return value;
  if (builder.exceeded) return std::nullopt;
  return json(json::value_t::discarded);
}

}  // namespace talvex::gateway::internal
