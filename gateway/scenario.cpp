/*
 * Turns a scenario document into a Scenario that the gateway consults route by route. fromFile
 * reads the file within kMaxScenarioFileSize and hands its text to fromJsonText, which checks the
 * top-level "requireToken" and passes each "routes" member to parseRoute, which passes each reply
 * object to parseReply. Every parser stops at the first problem and reports it through fail,
 * naming the route and reply, so a broken document yields no scenario at all. find later picks a
 * request's script: an exact key first, else the longest "prefix*" key.
 */
#include "gateway/scenario.h"

#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "platform/foundation/base64.h"
#include "platform/foundation/file_manager.h"
#include "platform/foundation/internal/json_nesting.h"

namespace talvex::gateway {

namespace {

using nlohmann::json;

// Writes the message only when the caller asked for one, and always returns false so a parser can
// return it directly.
bool fail(std::string* error, std::string text) {
  if (error != nullptr) *error = std::move(text);
  return false;
}

// The longest body a repeated "raw" may make.
constexpr std::uint64_t kMaximumRepeatedBody = 32u * 1024 * 1024;
// Values and members of a scenario: room for reply bodies past every bound of the framework's
// (a reply holds at most half a million), and a bound on what a broken file costs.
constexpr std::size_t kMaximumScenarioValues = 2'000'000;

// Fills `out` key by key; a key that is absent leaves the ScriptedReply default, so {} becomes an
// empty 200 reply.
bool parseReply(const json& j, const std::string& where, ScriptedReply& out, std::string* error) {
  if (!j.is_object()) return fail(error, where + ": a reply must be an object");
  if (auto it = j.find("status"); it != j.end()) {
    if (!it->is_number_integer()) return fail(error, where + ": \"status\" must be an integer");
    // Checked at full width: a narrowing read would turn 4294967496 into 200.
    const bool inRange = it->is_number_unsigned() ? it->get<std::uint64_t>() >= 100 && it->get<std::uint64_t>() <= 999
                                                  : it->get<std::int64_t>() >= 100 && it->get<std::int64_t>() <= 999;
    if (!inRange) return fail(error, where + ": \"status\" out of range");
    // The range check above has passed, so the value fits an int here.
    out.status = it->get<int>();
  }
  // Counts which of the four body keys are present; two or more are refused.
  if (static_cast<int>(j.contains("body")) + static_cast<int>(j.contains("raw")) +
          static_cast<int>(j.contains("rawBase64")) + static_cast<int>(j.contains("file")) >
      1) {
    return fail(error, where + ": give one of \"body\", \"raw\", \"rawBase64\" and \"file\"");
  }
  // Any JSON value is accepted and kept as its dumped text.
  if (auto it = j.find("body"); it != j.end()) out.jsonBody = it->dump();
  if (auto it = j.find("raw"); it != j.end()) {
    if (!it->is_string()) return fail(error, where + ": \"raw\" must be a text");
    out.rawBody = it->get<std::string>();
  }
  if (auto it = j.find("file"); it != j.end()) {
    if (!it->is_string()) return fail(error, where + ": \"file\" must be a text");
    out.fileBody = it->get<std::string>();
  }
  if (auto it = j.find("rawBase64"); it != j.end()) {
    std::optional<platform::foundation::Data> bytes;
    if (it->is_string()) bytes = platform::foundation::base64Decoded(it->get<std::string>());
    if (!bytes) return fail(error, where + ": \"rawBase64\" must be Base64 text");
    out.rawBody = std::string(bytes->begin(), bytes->end());
  }
  // Both "raw" and "rawBase64" set rawBody, so "repeat" works with either and is refused with
  // "body", "file" or no body.
  if (auto it = j.find("repeat"); it != j.end()) {
    if (!out.rawBody) return fail(error, where + ": \"repeat\" goes with \"raw\"");
    // A negative number is stored as a signed integer and fails is_number_unsigned; zero is
    // refused separately.
    if (!it->is_number_unsigned() || it->get<std::uint64_t>() == 0) {
      return fail(error, where + ": \"repeat\" must be a positive integer");
    }
    const std::uint64_t times = it->get<std::uint64_t>();
    // Dividing the limit avoids overflowing size times count: a 2-byte "raw" may repeat up to
    // 16,777,216 times (exactly 32 MiB), and 16,777,217 is refused.
    if (out.rawBody->empty() || times > kMaximumRepeatedBody / out.rawBody->size()) {
      return fail(error, where + ": \"raw\" repeated must stay within " + std::to_string(kMaximumRepeatedBody) +
                             " bytes and not be empty");
    }
    std::string repeated;
    repeated.reserve(out.rawBody->size() * times);
    for (std::uint64_t i = 0; i < times; ++i) repeated += *out.rawBody;
    out.rawBody = std::move(repeated);
  }
  if (auto it = j.find("contentType"); it != j.end()) {
    if (!it->is_string()) return fail(error, where + ": \"contentType\" must be a text");
    out.contentType = it->get<std::string>();
  }
  // Negative values are refused; there is no upper bound on the wait.
  if (auto it = j.find("delayMs"); it != j.end()) {
    if (!it->is_number_integer() || it->get<long long>() < 0) {
      return fail(error, where + ": \"delayMs\" must be a non-negative integer");
    }
    out.delay = std::chrono::milliseconds(it->get<long long>());
  }
  if (auto it = j.find("drop"); it != j.end()) {
    if (!it->is_boolean()) return fail(error, where + ": \"drop\" must be true or false");
    out.drop = it->get<bool>();
  }
  return true;
}

// With "replies", each list entry is parsed as a reply and reply keys on the route object itself
// are not read; without it, the route object is the single reply. Both paths leave at least one
// reply.
bool parseRoute(const json& j, const std::string& key, RouteScript& out, std::string* error) {
  if (!j.is_object()) return fail(error, key + ": a route must be an object");
  if (auto it = j.find("requireToken"); it != j.end()) {
    if (!it->is_boolean()) return fail(error, key + ": \"requireToken\" must be true or false");
    out.requireToken = it->get<bool>();
  }
  if (auto it = j.find("replies"); it != j.end()) {
    // An empty list is refused so that every RouteScript keeps at least one reply.
    if (!it->is_array() || it->empty()) return fail(error, key + ": \"replies\" must be a non-empty list");
    for (std::size_t i = 0; i < it->size(); ++i) {
      ScriptedReply reply;
      // Replies are numbered from 1 in error messages, matching their order in the file.
      if (!parseReply((*it)[i], key + " reply " + std::to_string(i + 1), reply, error)) return false;
      out.replies.push_back(std::move(reply));
    }
    return true;
  }
  ScriptedReply reply;
  if (!parseReply(j, key, reply, error)) return false;
  out.replies.push_back(std::move(reply));
  return true;
}

}  // namespace

std::optional<Scenario> Scenario::fromJsonText(std::string_view text, std::string* error) {
  // Reply bodies are written out level by level when served, so the nesting is bounded here.
  json doc = platform::foundation::parseJsonWithinNesting(text, {.maxValues = kMaximumScenarioValues});
  // The error text names the possible causes together, since the discarded result does not say
  // which one applied.
  if (doc.is_discarded()) {
    fail(error, "the scenario is not JSON, nests deeper than " + std::to_string(platform::foundation::kMaxJsonNesting) +
                    " levels or holds more than " + std::to_string(kMaximumScenarioValues) + " values and members");
    return std::nullopt;
  }
  if (!doc.is_object()) {
    fail(error, "the scenario must be a JSON object");
    return std::nullopt;
  }
  Scenario scenario;
  if (auto it = doc.find("requireToken"); it != doc.end()) {
    if (!it->is_boolean()) {
      fail(error, "\"requireToken\" must be true or false");
      return std::nullopt;
    }
    scenario.requireToken = it->get<bool>();
  }
  if (auto it = doc.find("routes"); it != doc.end()) {
    if (!it->is_object()) {
      fail(error, "\"routes\" must be an object");
      return std::nullopt;
    }
    for (const auto& [key, value] : it->items()) {
      // Refusing an empty key also guarantees that find can read key.back() safely.
      if (key.empty() || key.front() != '/') {
        fail(error, "route \"" + key + "\" must begin with \"/\"");
        return std::nullopt;
      }
      RouteScript script;
      if (!parseRoute(value, key, script, error)) return std::nullopt;
      scenario.routes.emplace(key, std::move(script));
    }
  }
  return scenario;
}

std::optional<Scenario> Scenario::fromFile(const std::filesystem::path& file, std::string* error) {
  auto bytes = platform::foundation::FileManager::read(file, kMaxScenarioFileSize);
  if (!bytes) {
    // A file past the size limit gets its own message; every other read failure is reported as
    // unreadable.
    if (bytes.error() == platform::foundation::FileReadFailure::tooLarge) {
      fail(error, file.string() + " is longer than " + std::to_string(kMaxScenarioFileSize) + " bytes");
    } else {
      fail(error, "cannot read " + file.string());
    }
    return std::nullopt;
  }
  // The file's bytes are viewed as text in place, then parsed.
  return fromJsonText(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), error);
}

const RouteScript* Scenario::find(std::string_view route) const {
  // The map's transparent comparator lets the string_view be looked up without building a string.
  if (auto it = routes.find(route); it != routes.end()) return &it->second;
  const RouteScript* best = nullptr;
  std::size_t bestLength = 0;
  for (const auto& [key, script] : routes) {
    // Only keys ending in '*' act as prefixes; the star is dropped before comparing.
    if (key.back() != '*') continue;
    std::string_view prefix(key.data(), key.size() - 1);
    if (route.starts_with(prefix) && (best == nullptr || prefix.size() > bestLength)) {
      best = &script;
      bestLength = prefix.size();
    }
  }
  // Null when no key matches.
  return best;
}

}  // namespace talvex::gateway
