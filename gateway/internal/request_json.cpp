#include "gateway/internal/request_json.h"

#include <utility>
#include <vector>

namespace talvex::gateway::internal {

namespace {

using nlohmann::json;

// The value of a request's JSON, built from the parser's events within kRequestJsonLimits, each
// text moved out of the parser instead of copied: a body of one long text (a picture) is held once
// in its value besides the parser's own copy, not twice.
class MovingBuilder final : public nlohmann::json_sax<json> {
 public:
  explicit MovingBuilder(json& root) : root_(root) {}

  bool null() override { return add(json(nullptr)); }
  bool boolean(bool value) override { return add(json(value)); }
  bool number_integer(number_integer_t value) override { return add(json(value)); }
  bool number_unsigned(number_unsigned_t value) override { return add(json(value)); }
  bool number_float(number_float_t value, const string_t&) override { return add(json(value)); }
  bool string(string_t& value) override { return add(json(std::move(value))); }
  bool binary(binary_t& value) override { return add(json(std::move(value))); }
  bool start_object(std::size_t) override { return open(json::object()); }
  bool key(string_t& name) override {
    if (!counted()) return false;
    // A repeated name keeps its place and takes the last value, as nlohmann's own parse does.
    member_ = &(*open_.back().value)[std::move(name)];
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(json::array()); }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t, const std::string&, const json::exception&) override { return false; }

  // Why the parse stopped at a bound, if it did.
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

  bool add(json&& value) { return place(std::move(value)) != nullptr; }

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

  json& root_;
  std::vector<Open> open_;
  json* member_ = nullptr;
  std::size_t values_ = 0;
};

}  // namespace

std::optional<nlohmann::json> readRequestJson(std::string_view body) {
  json value;
  MovingBuilder builder(value);
  if (json::sax_parse(body, &builder)) return value;
  if (builder.exceeded) return std::nullopt;
  return json(json::value_t::discarded);
}

}  // namespace talvex::gateway::internal
