// The one reader of a request's JSON: the handler's value, the envelope's "data" and the record's
// choice between JSON and text all read a body through readJson(), so each body is JSON to all of
// them or to none.
//
// readJson() reads the body (never written to, never read past) with nlohmann's parser, in two
// steps:
// - A pre-pass at memory speed (scanJson()) finds every text between quotes and checks it by the
//   parser's own rules (control bytes, escapes and \u surrogates, UTF-8). It says "no JSON" for a
//   body holding a NUL (nlohmann takes a NUL as the end of the input, so `{"a":1}` NUL `{"b":2}`
//   would read as `{"a":1}`) or a text the parser would refuse. Between the texts it finds each run
//   of a number's characters longer than kMaxNumberLength: in JSON such a run is one number, so a
//   run that is none (a text body of 5,000 "-", say) is no JSON. The parser then fails only on short
//   tokens: its error message copies the failing token several times (up to 8 times a long one).
// - The parser reads the body with each text longer than kLongTextLength shown to it as "", and
//   that text is made aside, in a buffer of its length, from the body's bytes (decoded by the
//   parser piece by piece when it holds escapes). Other texts are moved out of the parser into the
//   value. A number longer than kMaxNumberLength is shown to it as its last digit, and the parse
//   only tells whether the body is JSON: if it is, it is past a bound; if not, it is no JSON. So the
//   bound on numbers applies to JSON numbers only.
// The bounds (JsonLimits) are counted on the parser's events, as the platform's bounded parse
// counts them. A body that is no JSON and passes a bound is one or the other.
//
// What a read takes besides the body (jsonReadingPeak()), measured with a counting allocator (peak
// bytes allocated during the read; nlohmann's own bounded parse in brackets): a 100 MB picture
// {"image":"…"} 1.00 times the body, its value (3.60); the same text full of escapes 1.00 (2.64);
// 9,999 short texts 112 KB; 4,999 members 440 KB, 88 bytes a member; a failing read of a 100 MB
// text cut short, ending in a control byte, a bad escape or a lead byte, or of a 100 MB number
// that overflows or ends badly: nothing (6.5 to 7.7 times the body).
//
// Thread contract: pure functions, safe from any thread.
#ifndef GATEWAY_INTERNAL_REQUEST_JSON_H_
#define GATEWAY_INTERNAL_REQUEST_JSON_H_

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/foundation/internal/json_nesting.h"

namespace talvex::gateway::internal {

using platform::foundation::JsonLimits;

// The framework's requests are records of a few dozen values and members at most (the largest
// text, a picture or a logged reply, is one value): far more is no request of the framework.
inline constexpr JsonLimits kRequestJsonLimits{.maxListLength = 1000, .maxValues = 10'000};

// Texts longer than this (in bytes between their quotes) are made aside from the body's bytes, in a
// buffer of their length; a shorter one is moved out of the parser, which grows it to twice at most.
inline constexpr std::size_t kLongTextLength = 256;
// A JSON number of more characters than this is past a bound (no number of the framework comes
// near).
inline constexpr std::size_t kMaxNumberLength = 4096;

enum class JsonReading { json, noJson, pastBound };

// The events of a read: nlohmann's SAX interface. Each text comes whole, and may be moved out.
using JsonEvents = nlohmann::json_sax<nlohmann::json>;

// Reads `body` as one JSON text within `limits`, giving its events to `events`. `json` when the
// body is JSON within the limits and `events` took every event; `noJson` when it is no JSON (or
// `events` refused one); `pastBound` when the parse stopped at a bound, or the body is JSON with a
// number past kMaxNumberLength (its events then given to no one). Texts longer than
// `longText` bytes are made aside (a reader that keeps few texts may take a larger one: the
// pre-pass keeps 32 bytes for each).
JsonReading readJson(std::string_view body, const JsonLimits& limits, JsonEvents& events,
                     std::size_t longText = kLongTextLength);

// A token the parser is not shown whole: a text longer than kLongTextLength (its bytes between
// its quotes, [from, to), its place among the body's texts, keys included, and whether it holds an
// escape), or a number longer than kMaxNumberLength (its characters but the last, [from, to)).
struct LongToken {
  std::size_t from = 0;
  std::size_t to = 0;
  std::size_t ordinal = 0;
  bool escaped = false;
  bool number = false;
};

struct JsonScan {
  // `json` when nothing was found against the body (the parse decides), else what was found.
  JsonReading verdict = JsonReading::json;
  // In the order they come in the body.
  std::vector<LongToken> longTokens;
};

// readJson()'s pre-pass. It says `noJson` only where nlohmann's parse fails too, but for a NUL
// after the JSON text; and `pastBound` for more than `maxLongTokens` long texts and numbers.
JsonScan scanJson(std::string_view body, std::size_t maxLongTokens, std::size_t longText = kLongTextLength);

// Whether `bytes` are UTF-8 text, every character as the reader takes one in a JSON text, with no
// control byte: none of C0 but tab, line feed and carriage return, and no DEL.
bool isPlainText(std::string_view bytes);

// `body` read as a request's JSON within kRequestJsonLimits (keeping its members' order when `Json`
// is nlohmann::ordered_json): its value, or a discarded value when it is no JSON or passes a bound.
template <class Json = nlohmann::json>
Json parseRequestJson(std::string_view body);

// `body` read as a request's JSON: its value within kRequestJsonLimits, a discarded value when it is
// no JSON (a text, say), or nullopt when it is JSON past one of the limits.
std::optional<nlohmann::json> readRequestJson(std::string_view body);

// The bytes reading a body of `length` bytes as a request's JSON takes at most besides the body:
// its texts in the value (a long one its length, a short one up to twice, as the parser grows it),
// some 200 bytes for each value and member (at most one a byte, and kRequestJsonLimits' 10,000), and
// up to 1 MiB (never more than the body's length) for the parser's short tokens, the pieces of an
// escaped long text and the pre-pass's list of long tokens.
constexpr std::size_t jsonReadingPeak(std::size_t length) {
  constexpr std::size_t kShortTexts = kRequestJsonLimits.maxValues * kLongTextLength;
  constexpr std::size_t kPerValue = 200;
  constexpr std::size_t kReader = 1u << 20;
  const std::size_t values = length < kRequestJsonLimits.maxValues ? length : kRequestJsonLimits.maxValues;
  return length + (length < kShortTexts ? length : kShortTexts) + kPerValue * values +
         (length < kReader ? length : kReader);
}

}  // namespace talvex::gateway::internal

#endif  // GATEWAY_INTERNAL_REQUEST_JSON_H_
