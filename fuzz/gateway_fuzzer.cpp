// Feeds arbitrary bytes to the local gateway as its outside input: a request's head and its body.
// The head is parsed as the server parses it and put to its admission, which must refuse with one
// of its statuses or admit a body framed whole within the request limit. The body is read as the gateway reads it: as a
// request's JSON, as an envelope (and, sealed with a fixed key as the "data" of one, opened again), and written as a
// record line. The target traps when they disagree: a body JSON to one and not to another, a record line that is not
// one line of JSON, a body the record does not keep byte for byte, an envelope that does not open to what was sealed,
// or the reader's pre-pass refusing what nlohmann's parse takes.
//
// Input layout:
//   head     up to and including the first "\r\n\r\n", when there is one (else empty)
//   body     the rest
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <boost/asio/buffer.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/parser.hpp>
#include <nlohmann/json.hpp>

#include "gateway/gateway_options.h"
#include "gateway/internal/admission.h"
#include "gateway/internal/envelope.h"
#include "gateway/internal/http_server.h"
#include "gateway/internal/record_file.h"
#include "gateway/internal/request_json.h"
#include "gateway/recorded_request.h"
#include "platform/foundation/base64.h"

namespace {

namespace in = talvex::gateway::internal;
namespace http = boost::beast::http;
using nlohmann::json;

void check(bool holds) {
  if (!holds) std::abort();
}

// A request's head as the server parses and admits it, the decision held to what it says of the
// head: a refusal is one of the statuses admission gives, and an admitted request's framing is
// whole and within the request limit.
void admitHead(std::string_view head) {
  if (head.empty()) return;
  http::request_parser<http::empty_body> parser;
  parser.header_limit(static_cast<std::uint32_t>(in::kMaximumHeadLength));
  parser.eager(false);
  boost::beast::error_code ec;
  parser.put(boost::asio::buffer(head.data(), head.size()), ec);
  if (ec || !parser.is_header_done()) return;
  const auto& message = parser.get();
  const in::Admission admission = in::admitHead(message, talvex::gateway::kMaximumRequestLength);
  switch (admission.refusal) {
    case 0:
      break;
    case 400:
    case 405:
    case 413:
    case 415:
    case 501:
      check(!admission.keepAlive);
      return;
    default:
      std::abort();
  }
  const bool bodyless = message.method() == http::verb::get || message.method() == http::verb::head;
  check(!(bodyless && admission.hasBody));
  check(!(admission.chunked && admission.contentLength));
  check(admission.chunked == parser.chunked());
  check(!admission.contentLength || *admission.contentLength <= talvex::gateway::kMaximumRequestLength);
  check(admission.hasBody == (admission.chunked || admission.contentLength.value_or(0) > 0));
  check(!admission.expectsContinue || (message.version() == 11 && admission.hasBody));
}

// Each event of a read as text, to compare two reads of one body.
class EventLog final : public in::JsonEvents {
 public:
  bool null() override { return add("null"); }
  bool boolean(bool value) override { return add(value ? "true" : "false"); }
  bool number_integer(number_integer_t value) override { return add("i" + std::to_string(value)); }
  bool number_unsigned(number_unsigned_t value) override { return add("u" + std::to_string(value)); }
  bool number_float(number_float_t value, const string_t&) override { return add(json(value).dump()); }
  bool string(string_t& value) override { return add("s" + json(value).dump()); }
  bool binary(binary_t&) override { return add("b"); }
  bool start_object(std::size_t) override { return add("{"); }
  bool key(string_t& value) override { return add("k" + json(value).dump()); }
  bool end_object() override { return add("}"); }
  bool start_array(std::size_t) override { return add("["); }
  bool end_array() override { return add("]"); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

  std::string log;

 private:
  bool add(const std::string& event) {
    log += event;
    log += ' ';
    return true;
  }
};

// The record file every line is written to, emptied after each input.
struct Record {
  Record() {
    path = std::filesystem::temp_directory_path() / ("talvex-gateway-fuzz-" + std::to_string(getpid()) + ".jsonl");
    std::filesystem::remove(path);
    auto opened = in::RecordFile::open(path);
    if (!opened) std::abort();
    file = std::move(*opened);
    fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) std::abort();
  }
  ~Record() {
    file.reset();
    ::close(fd);
    std::filesystem::remove(path);
  }

  // The line the record file writes for `request`, its end included.
  std::string lineOf(talvex::gateway::RecordedRequest request) {
    file->append(std::move(request));
    file->flush();
    std::string contents;
    char buffer[65536];
    ssize_t got;
    lseek(fd, 0, SEEK_SET);
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0) contents.append(buffer, static_cast<std::size_t>(got));
    if (ftruncate(fd, 0) != 0) std::abort();
    return contents;
  }

  std::filesystem::path path;
  std::unique_ptr<in::RecordFile> file;
  int fd = -1;
};

void body(std::string_view bytes) {
  static const std::optional<in::Envelope> envelope = in::Envelope::fromKeyText("FuzzCipherKey-16");
  static Record record;
  const bool hasNul = bytes.find('\0') != std::string_view::npos;

  // The handler's value, against nlohmann's own parse within the same bounds.
  const std::optional<json> read = in::readRequestJson(bytes);
  const bool isJson = read && !read->is_discarded();
  const json reference = platform::foundation::parseJsonWithinNesting(bytes, in::kRequestJsonLimits);
  if (isJson) check(!reference.is_discarded() && *read == reference);
  // nlohmann takes a NUL as the end of its input; the gateway takes no body with one as JSON.
  if (!reference.is_discarded() && !hasNul) check(isJson);
  check(isJson == !in::parseRequestJson<nlohmann::ordered_json>(bytes).is_discarded());

  // The pre-pass refuses only what the parse refuses (past its bounds aside), and texts made aside
  // (every text past two bytes here) give the events the parse gives.
  const in::JsonScan scan = in::scanJson(bytes, SIZE_MAX, 2);
  const bool accepted = json::accept(bytes);
  if (scan.verdict == in::JsonReading::noJson) check(!accepted || hasNul);
  if (accepted && !hasNul) {
    EventLog whole;
    EventLog aside;
    check(json::sax_parse(bytes, &whole));
    if (in::readJson(bytes, {}, aside, 2) == in::JsonReading::json) check(whole.log == aside.log);
  }

  // The envelope reads the body as the handler does: what it opens is JSON to the handler.
  if (envelope) {
    if (in::envelopeData(bytes)) check(accepted && !hasNul);
    if (isJson && read->is_object() && read->contains("data") && (*read)["data"].is_string()) {
      const auto data = in::envelopeData(bytes);
      check(!data || *data == (*read)["data"].get_ref<const std::string&>());
    }
    // Sealed as the "data" of an envelope, the body opens to itself.
    const std::optional<std::string> sealed = envelope->seal(bytes);
    if (sealed && !bytes.empty()) {
      const std::optional<std::string> opened = envelope->openBody("{\"data\":\"" + *sealed + "\"}");
      check(opened && *opened == bytes);
    }
  }

  // The record line: one line of JSON, the body as the handler reads it, or every byte of it as a
  // text or as Base64.
  talvex::gateway::RecordedRequest request;
  request.method = "POST";
  request.body = std::string(bytes);
  const std::string expected = request.toJsonLine();
  const std::string line = record.lineOf(request);
  check(line == expected + "\n");
  check(expected.find('\n') == std::string::npos);
  const json parsed = json::parse(expected);
  const json& recorded = parsed["body"];
  const std::string encoding = parsed.value("bodyEncoding", "");
  if (bytes.empty()) {
    check(recorded.is_null() && encoding.empty());
  } else if (encoding.empty()) {
    check(isJson && recorded == *read);
  } else if (encoding == "text") {
    check(recorded.is_string() && recorded.get_ref<const std::string&>() == bytes);
    check(in::isPlainText(bytes));
  } else {
    check(encoding == "base64" && recorded.is_string());
    const auto decoded = platform::foundation::base64Decoded(recorded.get_ref<const std::string&>());
    check(decoded && std::string_view(reinterpret_cast<const char*>(decoded->data()), decoded->size()) == bytes);
    check(!in::isPlainText(bytes));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t headEnd = input.find("\r\n\r\n");
  const std::size_t split = headEnd == std::string_view::npos ? 0 : headEnd + 4;
  admitHead(input.substr(0, split));
  body(input.substr(split));
  return 0;
}
