#include "TalvexFramework/networking/request/internal/parameter_value_json.h"

#include <cmath>
#include <string_view>

namespace talvex {

namespace {

// Whether nlohmann writes `text` between its quotes byte for byte: every byte is printable ASCII
// or DEL, none is '"' or '\\'. The scan runs over blocks without branching on each byte, so a
// text that holds a whole image is checked at memory speed.
bool isWrittenVerbatim(std::string_view text) {
  constexpr std::size_t kBlock = 64;
  auto escapes = [](unsigned char c) {
    return static_cast<unsigned char>((c < 0x20) | (c >= 0x80) | (c == '"') | (c == '\\'));
  };
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t i = 0;
  for (; i + kBlock <= text.size(); i += kBlock) {
    unsigned char found = 0;
    for (std::size_t k = 0; k < kBlock; ++k) found |= escapes(bytes[i + k]);
    if (found != 0) return false;
  }
  unsigned char found = 0;
  for (; i < text.size(); ++i) found |= escapes(bytes[i]);
  return found == 0;
}

// Appends the JSON string literal of `text`, as nlohmann's dump() writes it. Texts that need
// escaping or checking (quotes, controls, non-ASCII) go through nlohmann, which throws on a text
// that is not UTF-8.
void appendText(std::string& out, const std::string& text) {
  if (isWrittenVerbatim(text)) {
    out += '"';
    out += text;
    out += '"';
    return;
  }
  out += nlohmann::json(text).dump();
}

void appendValue(std::string& out, const ParameterValue& value);

// std::map keeps the keys in the order nlohmann's object type keeps them.
void appendObject(std::string& out, const ParameterValue::Object& object) {
  out += '{';
  bool first = true;
  for (const auto& [key, member] : object) {
    if (!first) out += ',';
    first = false;
    appendText(out, key);
    out += ':';
    appendValue(out, member);
  }
  out += '}';
}

void appendValue(std::string& out, const ParameterValue& value) {
  std::visit(
      [&out, &value](const auto& stored) {
        using Stored = std::decay_t<decltype(stored)>;
        if constexpr (std::is_same_v<Stored, std::string>) {
          appendText(out, stored);
        } else if constexpr (std::is_same_v<Stored, ParameterValue::Array>) {
          out += '[';
          for (std::size_t i = 0; i < stored.size(); ++i) {
            if (i > 0) out += ',';
            appendValue(out, stored[i]);
          }
          out += ']';
        } else if constexpr (std::is_same_v<Stored, ParameterValue::Object>) {
          appendObject(out, stored);
        } else {
          nlohmann::json scalar = value;
          out += scalar.dump();
        }
      },
      value.storage());
}

// The bytes that the texts of `value` take, keys included: a size to reserve up front.
std::size_t textBytes(const ParameterValue& value);

std::size_t objectTextBytes(const ParameterValue::Object& object) {
  std::size_t total = 2;
  for (const auto& [key, member] : object) total += key.size() + 4 + textBytes(member);
  return total;
}

std::size_t textBytes(const ParameterValue& value) {
  if (const std::string* text = value.text()) return text->size() + 2;
  if (const auto* array = std::get_if<ParameterValue::Array>(&value.storage())) {
    std::size_t total = 2;
    for (const auto& element : *array) total += textBytes(element) + 1;
    return total;
  }
  if (const auto* object = std::get_if<ParameterValue::Object>(&value.storage())) return objectTextBytes(*object);
  return 24;
}

}  // namespace

void to_json(nlohmann::json& j, const ParameterValue& value) {
  // Built in a value of its own and handed over at the end: `j` may be a JSON value still under
  // construction, whose destructor would not run if a nested member threw half-way.
  nlohmann::json built;
  std::visit(
      [&built](const auto& stored) {
        using Stored = std::decay_t<decltype(stored)>;
        if constexpr (std::is_same_v<Stored, ParameterValue::Array>) {
          built = nlohmann::json::array();
          for (const auto& element : stored) built.push_back(element);
        } else if constexpr (std::is_same_v<Stored, ParameterValue::Object>) {
          built = nlohmann::json::object();
          for (const auto& [key, member] : stored) built[key] = member;
        } else if constexpr (std::is_same_v<Stored, double>) {
          // JSON has no NaN or infinity: such a body cannot be serialized.
          if (!std::isfinite(stored)) throw nlohmann::json::type_error::create(302, "number is not finite", &built);
          built = stored;
        } else {
          built = stored;
        }
      },
      value.storage());
  j = std::move(built);
}

std::optional<std::string> serializeParameters(const Parameters& parameters) {
  // The same text as nlohmann::json(parameters).dump(), without first copying every text into a
  // JSON value: plain texts are copied once, everything else is written by nlohmann.
  try {
    std::string out;
    out.reserve(objectTextBytes(parameters));
    appendObject(out, parameters);
    return out;
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

}  // namespace talvex
