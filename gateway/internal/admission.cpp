#include "gateway/internal/admission.h"

#include <charconv>
#include <string_view>

#include "gateway/internal/header_text.h"

namespace talvex::gateway::internal {

namespace {

namespace http = boost::beast::http;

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

// Calls `each` with every element of the fields named `name`, taken as one list (RFC 9110 5.3).
template <class Each>
void forEachElementOf(const http::fields& fields, http::field name, Each&& each) {
  for (auto [at, end] = fields.equal_range(name); at != end; ++at) forEachListElement(view(at->value()), each);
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

// What the Transfer-Encoding fields, taken as one list, make of the body (RFC 9112 6.1, 6.3): 0
// when they name chunked alone; 400 when chunked does not end the list or comes more than once (an
// empty list included), so that where the body ends is unknown; 501 when other codings come before
// it, which the gateway does not undo.
int transferRefusal(const http::fields& fields) {
  int chunkedSeen = 0;
  int others = 0;
  bool chunkedLast = false;
  forEachElementOf(fields, http::field::transfer_encoding, [&](std::string_view coding) {
    chunkedLast = sameWord(coding, "chunked");
    if (chunkedLast) {
      ++chunkedSeen;
    } else {
      ++others;
    }
  });
  if (!chunkedLast || chunkedSeen > 1) return 400;
  return others > 0 ? 501 : 0;
}

// The coding the Content-Encoding fields, taken as one list, name: identity when they name none;
// nullopt for a list of more than one, or one the gateway does not decode.
std::optional<ContentCoding> declaredCoding(const http::fields& fields) {
  int codings = 0;
  std::string_view coding;
  forEachElementOf(fields, http::field::content_encoding, [&](std::string_view element) {
    ++codings;
    coding = element;
  });
  if (codings > 1) return std::nullopt;
  return ContentDecoder::codingOf(coding);
}

// Whether the Connection fields, taken as one list, hold `option`.
bool hasConnectionOption(const http::fields& fields, std::string_view option) {
  bool found = false;
  forEachElementOf(fields, http::field::connection,
                   [&](std::string_view element) { found = found || sameWord(element, option); });
  return found;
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
  // unknown, and so does a Transfer-Encoding in HTTP/1.0, which knows none (RFC 9112 6.1); no
  // transfer coding but chunked is undone here.
  if (hasLength && hasTransfer) return refuse(400);
  if (hasTransfer && head.version() < 11) return refuse(400);
  if (hasTransfer) {
    if (const int refusal = transferRefusal(fields)) return refuse(refusal);
  }
  a.chunked = hasTransfer;
  if (hasLength) {
    a.contentLength = declaredLength(fields);
    if (!a.contentLength) return refuse(400);
  }
  a.hasBody = a.chunked || (a.contentLength && *a.contentLength > 0);
  if ((head.method() == http::verb::get || head.method() == http::verb::head) && a.hasBody) return refuse(400);
  const auto coding = declaredCoding(fields);
  if (!coding || (isForm(fields) && *coding != ContentCoding::identity)) return refuse(415);
  a.coding = *coding;
  if (a.contentLength && *a.contentLength > maximumRequestLength) return refuse(413);
  // "close" ends the connection after the reply whatever the version; else HTTP/1.1 keeps it, and
  // HTTP/1.0 only when asked to (RFC 9112 9.3).
  a.keepAlive =
      !hasConnectionOption(fields, "close") && (head.version() >= 11 || hasConnectionOption(fields, "keep-alive"));
  // HTTP/1.0 knows no interim replies.
  a.expectsContinue =
      a.hasBody && head.version() >= 11 && sameWord(trimmed(view(fields[http::field::expect])), "100-continue");
  return a;
}

}  // namespace talvex::gateway::internal
