#include "gateway_load/record.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <openssl/evp.h>

namespace gateway_load {

namespace {

// Decodes Base64 text a run at a time (each a whole number of 4-character groups), handing each run
// of bytes to `take` with where it starts: false when the text is no Base64 or `take` refused a run.
bool decodeBase64(std::string_view text, const std::function<bool(std::string_view, std::uint64_t)>& take) {
  constexpr std::size_t kRun = 64 * 1024;
  if (text.size() % 4 != 0) return false;
  const std::size_t padding = text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0;
  std::string bytes(kRun / 4 * 3, '\0');
  std::uint64_t at = 0;
  for (std::size_t from = 0; from < text.size(); from += kRun) {
    const std::size_t n = std::min(kRun, text.size() - from);
    const int made = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                     reinterpret_cast<const unsigned char*>(text.data() + from), static_cast<int>(n));
    if (made < 0 || static_cast<std::size_t>(made) != n / 4 * 3) return false;
    const std::size_t kept = from + n == text.size() ? static_cast<std::size_t>(made) - padding : made;
    if (!take(std::string_view(bytes.data(), kept), at)) return false;
    at += kept;
  }
  return true;
}

// Base64 text taken a run at a time, decoded in whole 4-character groups as it comes.
class Base64Stream {
 public:
  explicit Base64Stream(std::function<bool(std::string_view, std::uint64_t)> take) : take_(std::move(take)) {}

  void add(std::string_view text) {
    if (!good_) return;
    pending_ += text;
    if (pending_.size() < kRun) return;
    const std::size_t whole = pending_.size() / 4 * 4;
    // Padding ends the text: none may come before its last group.
    good_ = pending_.find('=') == std::string::npos &&
            decodeBase64(std::string_view(pending_).substr(0, whole),
                         [&](std::string_view bytes, std::uint64_t) { return pass(bytes); });
    pending_.erase(0, whole);
  }

  // Whether the text was Base64 and each run of its bytes taken; how many bytes it made.
  bool end() {
    good_ = good_ && decodeBase64(pending_, [&](std::string_view bytes, std::uint64_t) { return pass(bytes); });
    return good_;
  }
  std::uint64_t length() const { return at_; }

 private:
  static constexpr std::size_t kRun = 64 * 1024;

  bool pass(std::string_view bytes) {
    const bool taken = take_(bytes, at_);
    at_ += bytes.size();
    return taken;
  }

  std::function<bool(std::string_view, std::uint64_t)> take_;
  std::string pending_;
  std::uint64_t at_ = 0;
  bool good_ = true;
};

// Reads record lines from a stream a byte at a time as JSON, holding no text of a line but its
// members' names and short texts: the body's text is checked as it is read, as it stands and as
// Base64, against what was sent. (The JSON library reads a text whole, and twice over: a line of
// hundreds of megabytes would take this program as much.) A line is one JSON object followed by a
// line end.
class LineScanner {
 public:
  LineScanner(std::istream& in, std::string_view route, std::uint64_t length,
              const std::function<bool(std::string_view, std::uint64_t)>& expected)
      : in_(*in.rdbuf()), route_(route), length_(length), expected_(expected) {}

  // Whether a line follows.
  bool more() {
    while (in_.sgetc() == '\n') in_.sbumpc();
    return in_.sgetc() != kEnd;
  }

  // Reads one line, its facts into `record` when it is on the route looked for: false when it is no
  // JSON object, or not whole; the rest of the line is then passed over.
  bool line(LargeBodyRecord& record) {
    lineRoute_.clear();
    encoding_.clear();
    bodyKind_ = "none";
    textSame_ = base64Same_ = false;
    textLength_ = base64Length_ = 0;
    const bool whole = object() && in_.sbumpc() == '\n';
    if (!whole) {
      for (int c = in_.sbumpc(); c != '\n' && c != kEnd; c = in_.sbumpc()) {
      }
      return false;
    }
    if (lineRoute_ == route_) {
      record.found = true;
      const bool base64 = bodyKind_ == "text" && encoding_ == kBase64;
      record.keptAs = base64 ? "base64" : bodyKind_;
      record.keptLength = base64 ? base64Length_ : textLength_;
      record.same = base64 ? base64Same_ : bodyKind_ == "text" && textSame_;
    }
    return true;
  }

 private:
  static constexpr int kEnd = std::char_traits<char>::eof();
  static constexpr int kMostDepth = 512;

  void blanks() {
    for (int c = in_.sgetc(); c == ' ' || c == '\t' || c == '\r'; c = in_.sgetc()) in_.sbumpc();
  }

  bool expect(char c) {
    blanks();
    if (in_.sgetc() != c) return false;
    in_.sbumpc();
    return true;
  }

  // The line's object: its members, the body's text read as it comes.
  bool object() {
    if (!expect('{')) return false;
    blanks();
    if (in_.sgetc() == '}') return in_.sbumpc() == '}';
    for (;;) {
      std::string name;
      if (!expect('"') || !text([&](std::string_view run) { keep(name, run); }) || !expect(':')) return false;
      blanks();
      const bool isText = in_.sgetc() == '"';
      if (name == "body" && isText) {
        if (!body()) return false;
      } else if ((name == "route" || name == kBodyEncodingMember) && isText) {
        std::string& to = name == "route" ? lineRoute_ : encoding_;
        if (!expect('"') || !text([&](std::string_view run) { keep(to, run); })) return false;
      } else {
        if (name == "body") bodyKind_ = in_.sgetc() == 'n' ? "none" : "a JSON value";
        if (!value(1)) return false;
      }
      blanks();
      const int c = in_.sbumpc();
      if (c == '}') return true;
      if (c != ',') return false;
    }
  }

  // The body's text, checked a run at a time as it stands and as Base64.
  bool body() {
    bodyKind_ = "text";
    textSame_ = true;
    Base64Stream base64(
        [&](std::string_view bytes, std::uint64_t at) { return at + bytes.size() <= length_ && expected_(bytes, at); });
    const bool read = expect('"') && text([&](std::string_view run) {
                        textSame_ = textSame_ && textLength_ + run.size() <= length_ && expected_(run, textLength_);
                        textLength_ += run.size();
                        base64.add(run);
                      });
    base64Same_ = base64.end() && base64.length() == length_;
    base64Length_ = base64.length();
    textSame_ = textSame_ && textLength_ == length_;
    return read;
  }

  static void keep(std::string& to, std::string_view run) {
    to.append(run.substr(0, std::min(run.size(), std::size_t{1024} - std::min<std::size_t>(to.size(), 1024))));
  }

  // A JSON text after its opening quote, its bytes handed to `take` in runs as they are decoded.
  template <typename Take>
  bool text(Take take) {
    std::string run;
    const auto flush = [&] {
      take(std::string_view(run));
      run.clear();
    };
    for (;;) {
      if (run.size() >= 64 * 1024) flush();
      const int c = in_.sbumpc();
      if (c == '"') break;
      if (c == kEnd || c == '\n' || (c >= 0 && c < 0x20)) return false;
      if (c != '\\') {
        run.push_back(static_cast<char>(c));
        continue;
      }
      const int e = in_.sbumpc();
      switch (e) {
        case '"':
        case '\\':
        case '/':
          run.push_back(static_cast<char>(e));
          break;
        case 'b':
          run.push_back('\b');
          break;
        case 'f':
          run.push_back('\f');
          break;
        case 'n':
          run.push_back('\n');
          break;
        case 'r':
          run.push_back('\r');
          break;
        case 't':
          run.push_back('\t');
          break;
        case 'u': {
          std::uint32_t code = 0;
          if (!hex(code)) return false;
          if (code >= 0xD800 && code < 0xDC00) {
            std::uint32_t low = 0;
            if (in_.sbumpc() != '\\' || in_.sbumpc() != 'u' || !hex(low) || low < 0xDC00 || low >= 0xE000) {
              return false;
            }
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          } else if (code >= 0xDC00 && code < 0xE000) {
            return false;
          }
          utf8(run, code);
          break;
        }
        default:
          return false;
      }
    }
    flush();
    return true;
  }

  bool hex(std::uint32_t& code) {
    for (int i = 0; i < 4; ++i) {
      const int c = in_.sbumpc();
      const int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
      if (digit < 0) return false;
      code = code * 16 + static_cast<std::uint32_t>(digit);
    }
    return true;
  }

  static void utf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
      out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (code >> 6)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (code >> 12)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (code >> 18)));
      out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }

  // Any JSON value, passed over.
  bool value(int depth) {
    if (depth > kMostDepth) return false;
    blanks();
    const int c = in_.sgetc();
    if (c == '"') {
      in_.sbumpc();
      return text([](std::string_view) {});
    }
    if (c == '{' || c == '[') {
      const char close = c == '{' ? '}' : ']';
      in_.sbumpc();
      blanks();
      if (in_.sgetc() == close) return in_.sbumpc() == close;
      for (;;) {
        if (c == '{' && (!expect('"') || !text([](std::string_view) {}) || !expect(':'))) return false;
        if (!value(depth + 1)) return false;
        blanks();
        const int next = in_.sbumpc();
        if (next == close) return true;
        if (next != ',') return false;
      }
    }
    // A number or a literal: its characters, up to what ends it.
    std::string word;
    for (int w = in_.sgetc(); w != kEnd && std::strchr(",}] \t\r\n", w) == nullptr && word.size() < 4096;
         w = in_.sgetc()) {
      word.push_back(static_cast<char>(in_.sbumpc()));
    }
    return word == "true" || word == "false" || word == "null" ||
           (!word.empty() && nlohmann::json::accept(word) &&
            (word[0] == '-' || std::isdigit(static_cast<unsigned char>(word[0])) != 0));
  }

  std::streambuf& in_;
  std::string_view route_;
  std::uint64_t length_;
  const std::function<bool(std::string_view, std::uint64_t)>& expected_;
  std::string lineRoute_;
  std::string encoding_;
  std::string bodyKind_;
  bool textSame_ = false, base64Same_ = false;
  std::uint64_t textLength_ = 0, base64Length_ = 0;
};

}  // namespace

int linesGivenUp(const std::string& errorFile) {
  // "talvex-gateway: 3 lines of the record file /x/requests.jsonl given up: …"
  constexpr std::string_view kStart = "talvex-gateway: ";
  std::ifstream in(errorFile, std::ios::binary);
  int givenUp = 0;
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with(kStart) || line.find(" given up") == std::string::npos) continue;
    const std::string_view rest = std::string_view(line).substr(kStart.size());
    if (!rest.starts_with("1 line of ") && rest.find(" lines of ") == std::string_view::npos) continue;
    int count = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), count);
    if (error == std::errc() && end != rest.data()) givenUp += count;
  }
  return givenUp;
}

std::vector<nlohmann::json> recordLines(const std::string& path) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(path, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(nlohmann::json::parse(line, nullptr, false));
  }
  return lines;
}

const nlohmann::json* lineWithQuery(const std::vector<nlohmann::json>& lines, std::string_view query) {
  for (const nlohmann::json& line : lines) {
    if (!line.is_object()) continue;
    const auto member = line.find("query");
    if (member != line.end() && member->is_string() && member->get_ref<const std::string&>() == query) return &line;
  }
  return nullptr;
}

std::optional<std::string> base64Decoded(std::string_view text) {
  std::string bytes;
  if (!decodeBase64(text, [&](std::string_view run, std::uint64_t) {
        bytes += run;
        return true;
      })) {
    return std::nullopt;
  }
  return bytes;
}

std::optional<std::string> recordedBodyBytes(const nlohmann::json& line) {
  if (!line.is_object()) return std::nullopt;
  const auto body = line.find("body");
  if (body == line.end() || body->is_null()) return std::string();
  if (!body->is_string()) return std::nullopt;
  const std::string& text = body->get_ref<const std::string&>();
  const auto encoding = line.find(kBodyEncodingMember);
  if (encoding != line.end() && *encoding == kBase64) return base64Decoded(text);
  return text;
}

LargeBodyRecord readLargeBody(const std::string& path, std::string_view route, std::uint64_t length,
                              const std::function<bool(std::string_view, std::uint64_t)>& expected) {
  LargeBodyRecord record;
  std::ifstream in(path, std::ios::binary);
  LineScanner scanner(in, route, length, expected);
  while (scanner.more()) {
    ++record.lines;
    if (!scanner.line(record)) ++record.notJson;
  }
  return record;
}

}  // namespace gateway_load
