#include "gateway/internal/admission.h"

#include <strings.h>

#include <charconv>
#include <string_view>

#include <boost/beast/http/rfc7230.hpp>

namespace talvex::gateway::internal {

namespace {

namespace http = boost::beast::http;

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool sameWord(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::string_view view(boost::beast::string_view text) { return {text.data(), text.size()}; }

bool isServedMethod(http::verb verb) {
  switch (verb) {
    case http::verb::get:
    case http::verb::head:
    case http::verb::post:
    case http::verb::put:
    case http::verb::patch:
    case http::verb::delete_:
      return true;
    default:
      return false;
  }
}

// The length the Content-Length fields declare, all the same decimal number; nullopt when any is
// not one, or they differ.
std::optional<std::uint64_t> declaredLength(const http::fields& fields) {
  std::optional<std::uint64_t> length;
  for (auto [at, end] = fields.equal_range(http::field::content_length); at != end; ++at) {
    const std::string_view text = trimmed(view(at->value()));
    std::uint64_t value = 0;
    const auto [last, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || last != text.data() + text.size()) return std::nullopt;
    if (length && *length != value) return std::nullopt;
    length = value;
  }
  return length;
}

// Whether the Transfer-Encoding fields, taken as one list, name chunked alone.
bool chunkedAlone(const http::fields& fields) {
  int codings = 0;
  bool chunked = false;
  for (auto [at, end] = fields.equal_range(http::field::transfer_encoding); at != end; ++at) {
    std::string_view list = view(at->value());
    for (;;) {
      const std::size_t comma = list.find(',');
      const std::string_view word = trimmed(list.substr(0, comma));
      if (!word.empty()) {
        ++codings;
        chunked = sameWord(word, "chunked");
      }
      if (comma == std::string_view::npos) break;
      list.remove_prefix(comma + 1);
    }
  }
  return codings == 1 && chunked;
}

bool isForm(const http::fields& fields) {
  constexpr std::string_view kForm = "multipart/form-data";
  const std::string_view type = trimmed(view(fields[http::field::content_type]));
  return type.size() >= kForm.size() && sameWord(type.substr(0, kForm.size()), kForm);
}

}  // namespace

Admission admitHead(const http::request_header<>& head, std::size_t maximumRequestLength) {
  Admission a;
  const http::fields& fields = head;
  const auto refuse = [&a](int status) {
    a.refusal = status;
    a.keepAlive = false;
    return a;
  };
  if (!isServedMethod(head.method())) return refuse(405);
  const bool hasLength = fields.count(http::field::content_length) > 0;
  const bool hasTransfer = fields.count(http::field::transfer_encoding) > 0;
  // A body is framed by its length or by chunks; neither is an empty body. Both leave where it ends
  // unknown; no transfer coding but chunked is undone here.
  if (hasLength && hasTransfer) return refuse(400);
  if (hasTransfer && !chunkedAlone(fields)) return refuse(501);
  a.chunked = hasTransfer;
  if (hasLength) {
    a.contentLength = declaredLength(fields);
    if (!a.contentLength) return refuse(400);
  }
  a.hasBody = a.chunked || (a.contentLength && *a.contentLength > 0);
  if ((head.method() == http::verb::get || head.method() == http::verb::head) && a.hasBody) return refuse(400);
  const auto coding = ContentDecoder::codingOf(view(fields[http::field::content_encoding]));
  if (!coding || (isForm(fields) && *coding != ContentCoding::identity)) return refuse(415);
  a.coding = *coding;
  if (a.contentLength && *a.contentLength > maximumRequestLength) return refuse(413);
  // HTTP/1.1 keeps the connection unless told to close it; HTTP/1.0 only when asked to keep it.
  http::token_list connection(fields[http::field::connection]);
  a.keepAlive = head.version() >= 11 ? !connection.exists("close") : connection.exists("keep-alive");
  // HTTP/1.0 knows no interim replies.
  a.expectsContinue =
      a.hasBody && head.version() >= 11 && sameWord(trimmed(view(fields[http::field::expect])), "100-continue");
  return a;
}

}  // namespace talvex::gateway::internal
