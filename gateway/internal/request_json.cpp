#include "gateway/internal/request_json.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>

namespace talvex::gateway::internal {

namespace {

using nlohmann::json;
using Bound = platform::foundation::JsonLimitExceeded::Bound;

// Bytes of an escaped long text decoded by the parser at a time.
constexpr std::size_t kDecodedPiece = 64u << 10;

constexpr std::uint64_t kOnes = 0x0101010101010101u;
constexpr std::uint64_t kHighBits = 0x8080808080808080u;

// Whether any of the eight bytes of `word` is zero.
constexpr bool anyZero(std::uint64_t word) { return ((word - kOnes) & ~word & kHighBits) != 0; }

// Whether any of the eight bytes of `word` ends the plain run of a text: a quote, a backslash, a
// control byte or one that is not ASCII.
constexpr bool anyNotPlain(std::uint64_t word) {
  return (word & kHighBits) != 0 || ((word - 0x20 * kOnes) & ~word & kHighBits) != 0 || anyZero(word ^ ('"' * kOnes)) ||
         anyZero(word ^ ('\\' * kOnes));
}

bool isHex(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The four hexadecimal digits at `at`, or -1.
int codePointAt(std::string_view body, std::size_t at) {
  if (body.size() - at < 4) return -1;
  int value = 0;
  for (std::size_t i = at; i < at + 4; ++i) {
    const auto c = static_cast<unsigned char>(body[i]);
    if (!isHex(c)) return -1;
    value = value * 16 + (c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
  }
  return value;
}

// The length of the escape at `at` (a backslash) as nlohmann's parser takes it, or 0 when it
// refuses it: one of \" \\ \/ \b \f \n \r \t, or \u and four hexadecimal digits, a first surrogate
// followed by an escaped second one.
std::size_t escapeLength(std::string_view body, std::size_t at) {
  if (body.size() - at < 2) return 0;
  switch (body[at + 1]) {
    case '"':
    case '\\':
    case '/':
    case 'b':
    case 'f':
    case 'n':
    case 'r':
    case 't':
      return 2;
    case 'u':
      break;
    default:
      return 0;
  }
  const int first = codePointAt(body, at + 2);
  if (first < 0 || (first >= 0xDC00 && first <= 0xDFFF)) return 0;
  if (first < 0xD800 || first > 0xDBFF) return 6;
  if (body.size() - at < 8 || body[at + 6] != '\\' || body[at + 7] != 'u') return 0;
  const int second = codePointAt(body, at + 8);
  return second >= 0xDC00 && second <= 0xDFFF ? 12 : 0;
}

// The length of the UTF-8 character at `at` (a byte past ASCII) as nlohmann's parser takes it, or 0
// when it refuses it.
std::size_t characterLength(std::string_view body, std::size_t at) {
  const auto lead = static_cast<unsigned char>(body[at]);
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (body.size() - at < length) return 0;
  const auto second = static_cast<unsigned char>(body[at + 1]);
  if (second < low || second > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    const auto next = static_cast<unsigned char>(body[at + i]);
    if (next < 0x80 || next > 0xBF) return 0;
  }
  return length;
}

bool isNumberCharacter(unsigned char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// Whether `run` is one JSON number: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
bool isJsonNumber(std::string_view run) {
  std::size_t at = 0;
  auto digits = [&] {
    const std::size_t from = at;
    while (at < run.size() && run[at] >= '0' && run[at] <= '9') ++at;
    return at > from;
  };
  auto next = [&](std::string_view any) { return at < run.size() && any.find(run[at]) != std::string_view::npos; };
  if (next("-")) ++at;
  if (next("0")) {
    ++at;
  } else if (!digits()) {
    return false;
  }
  if (next(".") && (++at, !digits())) return false;
  if (next("eE")) {
    ++at;
    if (next("+-")) ++at;
    if (!digits()) return false;
  }
  return at == run.size();
}

// Where the text that begins at `at` (after its opening quote) ends: the place of its closing quote,
// or npos when nlohmann's parser refuses it. `escaped` tells whether it holds an escape.
std::size_t textEnd(std::string_view body, std::size_t at, bool& escaped) {
  const char* data = body.data();
  const std::size_t size = body.size();
  for (;;) {
    while (size - at >= 8) {
      std::uint64_t word;
      std::memcpy(&word, data + at, 8);
      if (anyNotPlain(word)) break;
      at += 8;
    }
    while (at < size) {
      const auto c = static_cast<unsigned char>(data[at]);
      if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
      ++at;
    }
    if (at == size) return std::string_view::npos;
    const auto c = static_cast<unsigned char>(data[at]);
    if (c == '"') return at;
    if (c < 0x20) return std::string_view::npos;
    const std::size_t length = c == '\\' ? escapeLength(body, at) : characterLength(body, at);
    if (length == 0) return std::string_view::npos;
    escaped = escaped || c == '\\';
    at += length;
  }
}

// The body's bytes as nlohmann's parser reads them: each long text's bytes left out (it reads ""),
// and each long number's but its last digit (it reads a number of one digit).
class SkippingIterator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  SkippingIterator(const char* base, const char* at, const LongToken* next, const LongToken* last)
      : base_(base), at_(at), next_(next), last_(last) {
    skip();
  }

  reference operator*() const { return *at_; }
  SkippingIterator& operator++() {
    ++at_;
    skip();
    return *this;
  }
  SkippingIterator operator++(int) {
    SkippingIterator before = *this;
    ++*this;
    return before;
  }
  bool operator==(const SkippingIterator& other) const { return at_ == other.at_; }

 private:
  void skip() {
    if (next_ != last_ && at_ == base_ + next_->from) {
      at_ = base_ + next_->to;
      ++next_;
    }
  }

  const char* base_;
  const char* at_;
  const LongToken* next_;
  const LongToken* last_;
};

// Collects the text of a parse of one piece of an escaped long text.
class PieceText final : public JsonEvents {
 public:
  explicit PieceText(std::string& out) : out_(out) {}
  bool null() override { return false; }
  bool boolean(bool) override { return false; }
  bool number_integer(number_integer_t) override { return false; }
  bool number_unsigned(number_unsigned_t) override { return false; }
  bool number_float(number_float_t, const string_t&) override { return false; }
  bool string(string_t& text) override {
    out_ += text;
    return true;
  }
  bool binary(binary_t&) override { return false; }
  bool start_object(std::size_t) override { return false; }
  bool key(string_t&) override { return false; }
  bool end_object() override { return false; }
  bool start_array(std::size_t) override { return false; }
  bool end_array() override { return false; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  std::string& out_;
};

// The text of a long text that the pre-pass found sound, made in a buffer of its length (its
// decoded text is never longer): its bytes, or with escapes decoded by the parser a piece at a time,
// each piece ending before an escape or a character, never inside one.
std::string longTextOf(std::string_view raw, bool escaped) {
  if (!escaped) return std::string(raw);
  std::string text;
  text.reserve(raw.size());
  std::string piece;
  PieceText collect(text);
  while (!raw.empty()) {
    std::size_t end = 0;
    while (end < raw.size() && end < kDecodedPiece) {
      const std::size_t escape = raw.find('\\', end);
      if (escape >= kDecodedPiece || escape == std::string_view::npos) {
        end = std::min(raw.size(), kDecodedPiece);
        // Back to the first byte of a character (a byte that continues one is 10xxxxxx).
        while (end < raw.size() && (static_cast<unsigned char>(raw[end]) & 0xC0) == 0x80) --end;
        break;
      }
      end = escape + escapeLength(raw, escape);
    }
    piece.assign(1, '"').append(raw.substr(0, end)).push_back('"');
    json::sax_parse(piece, &collect);
    raw.remove_prefix(end);
  }
  return text;
}

// A read's events counted against the bounds, each long text made aside, then given on; or, with
// no events to give them to, only counted (a body whose long numbers the parser never sees).
class ReadingEvents final : public JsonEvents {
 public:
  ReadingEvents(std::string_view body, const std::vector<LongToken>& longTexts, const JsonLimits& limits,
                JsonEvents* events)
      : body_(body), longTexts_(longTexts), limits_(limits), events_(events) {}

  bool null() override { return entry() && (!events_ || events_->null()); }
  bool boolean(bool value) override { return entry() && (!events_ || events_->boolean(value)); }
  bool number_integer(number_integer_t value) override {
    return entry() && (!events_ || events_->number_integer(value));
  }
  bool number_unsigned(number_unsigned_t value) override {
    return entry() && (!events_ || events_->number_unsigned(value));
  }
  bool number_float(number_float_t value, const string_t& text) override {
    return entry() && (!events_ || events_->number_float(value, text));
  }
  bool string(string_t& value) override { return entry() && (!events_ || events_->string(text(value))); }
  bool binary(binary_t& value) override { return entry() && (!events_ || events_->binary(value)); }
  bool start_object(std::size_t size) override { return open(false) && (!events_ || events_->start_object(size)); }
  bool key(string_t& value) override { return counted() && (!events_ || events_->key(text(value))); }
  bool end_object() override {
    open_.pop_back();
    return !events_ || events_->end_object();
  }
  bool start_array(std::size_t size) override { return open(true) && (!events_ || events_->start_array(size)); }
  bool end_array() override {
    open_.pop_back();
    return !events_ || events_->end_array();
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

  std::optional<Bound> exceeded;

 private:
  struct Open {
    bool isArray;
    std::size_t entries;
  };
  // The text of the parser's token, or the long text it stands for.
  string_t& text(string_t& token) {
    if (next_ < longTexts_.size() && longTexts_[next_].ordinal == texts_) {
      const LongToken& found = longTexts_[next_++];
      token = longTextOf(body_.substr(found.from, found.to - found.from), found.escaped);
    }
    ++texts_;
    return token;
  }
  // One more value or member within the budget.
  bool counted() {
    if (++values_ <= limits_.maxValues) return true;
    exceeded = Bound::values;
    return false;
  }
  // One more value: within the budget and, in a list, within its length.
  bool entry() {
    if (!counted()) return false;
    if (open_.empty() || !open_.back().isArray) return true;
    if (++open_.back().entries <= limits_.maxListLength) return true;
    exceeded = Bound::listLength;
    return false;
  }
  bool open(bool isArray) {
    if (!entry()) return false;
    if (open_.size() >= limits_.maxNesting) {
      exceeded = Bound::nesting;
      return false;
    }
    open_.push_back({isArray, 0});
    return true;
  }

  std::string_view body_;
  const std::vector<LongToken>& longTexts_;
  const JsonLimits& limits_;
  JsonEvents* events_;
  std::vector<Open> open_;
  std::size_t values_ = 0;
  std::size_t texts_ = 0;
  std::size_t next_ = 0;
};

// Builds a value of type `Json` from a read's events, each text moved into it.
template <class Json>
class ValueBuilder final : public JsonEvents {
 public:
  explicit ValueBuilder(Json& root) : root_(root) {}

  bool null() override { return add(Json(nullptr)); }
  bool boolean(bool value) override { return add(Json(value)); }
  bool number_integer(number_integer_t value) override { return add(Json(value)); }
  bool number_unsigned(number_unsigned_t value) override { return add(Json(value)); }
  bool number_float(number_float_t value, const string_t&) override { return add(Json(value)); }
  bool string(string_t& value) override { return add(Json(std::move(value))); }
  bool binary(binary_t& value) override { return add(Json(std::move(value))); }
  bool start_object(std::size_t) override { return open(Json::object()); }
  bool key(string_t& name) override {
    // A repeated name keeps its place and takes the last value, as nlohmann's own parse does.
    member_ = &(*open_.back())[std::move(name)];
    return true;
  }
  bool end_object() override {
    open_.pop_back();
    return true;
  }
  bool start_array(std::size_t) override { return open(Json::array()); }
  bool end_array() override {
    open_.pop_back();
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  bool add(Json&& value) {
    place(std::move(value));
    return true;
  }
  bool open(Json&& container) {
    open_.push_back(place(std::move(container)));
    return true;
  }
  // Places `value` where the parse stands.
  Json* place(Json&& value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Json* in = open_.back();
    if (!in->is_array()) {
      *member_ = std::move(value);
      return member_;
    }
    in->push_back(std::move(value));
    return &in->back();
  }

  Json& root_;
  std::vector<Json*> open_;
  Json* member_ = nullptr;
};

}  // namespace

JsonScan scanJson(std::string_view body, std::size_t maxLongTokens, std::size_t longText) {
  JsonScan scan;
  if (std::memchr(body.data(), '\0', body.size()) != nullptr) {
    scan.verdict = JsonReading::noJson;
    return scan;
  }
  auto addLong = [&](LongToken token) {
    if (scan.longTokens.size() >= maxLongTokens) {
      scan.verdict = JsonReading::pastBound;
      return false;
    }
    scan.longTokens.push_back(token);
    return true;
  };
  std::size_t texts = 0;
  for (std::size_t at = 0; at <= body.size();) {
    const std::size_t quote = std::min(body.find('"', at), body.size());
    // Between texts: runs of a number's characters. In JSON each run of two or more is one number
    // (none touches a literal or another number), so a long run that is none is no JSON.
    for (std::size_t run = 0; at <= quote; ++at) {
      if (at < quote && isNumberCharacter(static_cast<unsigned char>(body[at]))) {
        ++run;
        continue;
      }
      if (run > kMaxNumberLength) {
        if (!isJsonNumber(body.substr(at - run, run))) {
          scan.verdict = JsonReading::noJson;
          return scan;
        }
        if (!addLong({.from = at - run, .to = at - 1, .number = true})) return scan;
      }
      run = 0;
    }
    if (quote == body.size()) break;
    bool escaped = false;
    const std::size_t end = textEnd(body, quote + 1, escaped);
    if (end == std::string_view::npos) {
      scan.verdict = JsonReading::noJson;
      return scan;
    }
    if (end - (quote + 1) > longText &&
        !addLong({.from = quote + 1, .to = end, .ordinal = texts, .escaped = escaped})) {
      return scan;
    }
    ++texts;
    at = end + 1;
  }
  return scan;
}

JsonReading readJson(std::string_view body, const JsonLimits& limits, JsonEvents& events, std::size_t longText) {
  const JsonScan scan = scanJson(body, limits.maxValues, longText);
  if (scan.verdict != JsonReading::json) return scan.verdict;
  const bool longNumber = std::ranges::any_of(scan.longTokens, &LongToken::number);
  // With a long number the body is past a bound if it is JSON at all: the parse only tells which,
  // its events given to no one.
  ReadingEvents reading(body, scan.longTokens, limits, longNumber ? nullptr : &events);
  const LongToken* first = scan.longTokens.data();
  const LongToken* last = first + scan.longTokens.size();
  const SkippingIterator begin(body.data(), body.data(), first, last);
  const SkippingIterator end(body.data(), body.data() + body.size(), last, last);
  const bool parsed = json::sax_parse(begin, end, &reading);
  if (parsed) return longNumber ? JsonReading::pastBound : JsonReading::json;
  return reading.exceeded ? JsonReading::pastBound : JsonReading::noJson;
}

bool isPlainText(std::string_view bytes) {
  const char* data = bytes.data();
  const std::size_t size = bytes.size();
  for (std::size_t at = 0; at < size;) {
    while (size - at >= 8) {
      std::uint64_t word;
      std::memcpy(&word, data + at, 8);
      // A byte past ASCII, below a blank, or DEL.
      if ((word & kHighBits) != 0 || ((word - 0x20 * kOnes) & ~word & kHighBits) != 0 ||
          anyZero(word ^ (0x7F * kOnes))) {
        break;
      }
      at += 8;
    }
    if (at == size) break;
    const auto c = static_cast<unsigned char>(data[at]);
    if (c >= 0x80) {
      const std::size_t length = characterLength(bytes, at);
      if (length == 0) return false;
      at += length;
    } else if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F) {
      return false;
    } else {
      ++at;
    }
  }
  return true;
}

template <class Json>
Json parseRequestJson(std::string_view body) {
  Json value;
  ValueBuilder<Json> builder(value);
  if (readJson(body, kRequestJsonLimits, builder) != JsonReading::json) return Json(Json::value_t::discarded);
  return value;
}

template nlohmann::json parseRequestJson<nlohmann::json>(std::string_view body);
template nlohmann::ordered_json parseRequestJson<nlohmann::ordered_json>(std::string_view body);

std::optional<nlohmann::json> readRequestJson(std::string_view body) {
  json value;
  ValueBuilder<json> builder(value);
  switch (readJson(body, kRequestJsonLimits, builder)) {
    case JsonReading::json:
      return value;
    case JsonReading::noJson:
      return json(json::value_t::discarded);
    case JsonReading::pastBound:
      break;
  }
  return std::nullopt;
}

}  // namespace talvex::gateway::internal
