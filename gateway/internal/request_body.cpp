#include "gateway/internal/request_body.h"

#include <strings.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "gateway/internal/recording_server.h"

namespace talvex::gateway::internal {

namespace {

// Text of an unknown length, taken in pieces and joined once at the end, so that it is not copied
// again each time it grows.
class Pieces {
 public:
  void append(const char* data, std::size_t n) {
    while (n > 0) {
      if (pieces_.empty() || pieces_.back().size() == kPieceLength) pieces_.emplace_back();
      const std::size_t k = std::min(n, kPieceLength - pieces_.back().size());
      pieces_.back().append(data, k);
      data += k;
      n -= k;
      size_ += k;
    }
  }

  // Appends the text to `out` (empty), giving back each piece once it is copied.
  void moveTo(std::string& out) {
    if (pieces_.size() == 1) {
      out = std::move(pieces_.front());
    } else if (!pieces_.empty()) {
      out.reserve(size_);
      for (std::string& piece : pieces_) {
        out.append(piece);
        std::string().swap(piece);
      }
    }
    pieces_.clear();
    size_ = 0;
  }

 private:
  static constexpr std::size_t kPieceLength = 1u << 20;
  std::vector<std::string> pieces_;
  std::size_t size_ = 0;
};

bool sameWord(const std::string& text, const char* word) { return strcasecmp(text.c_str(), word) == 0; }

bool isChunked(const httplib::Request& req) { return sameWord(req.get_header_value("Transfer-Encoding"), "chunked"); }

bool isEncoded(const httplib::Request& req) {
  const std::string encoding = req.get_header_value("Content-Encoding");
  return !encoding.empty() && !sameWord(encoding, "identity");
}

// The declared length of a body whose bytes are its length: not chunked.
std::optional<std::uint64_t> declaredLength(const httplib::Request& req) {
  if (isChunked(req) || !req.has_header("Content-Length")) return std::nullopt;
  return req.get_header_value<std::uint64_t>("Content-Length");
}

}  // namespace

std::optional<BodyError> refusedUnread(const httplib::Request& req, std::size_t maximumLength) {
  const std::string& method = req.method;
  if (method == "GET" || method == "HEAD") {
    const bool body = req.has_header("Transfer-Encoding") ||
                      (req.has_header("Content-Length") && req.get_header_value<std::uint64_t>("Content-Length") != 0);
    return body ? std::optional(BodyError::bodyNotTaken) : std::nullopt;
  }
  if (method != "POST" && method != "PUT" && method != "PATCH" && method != "DELETE") return BodyError::unservedMethod;
  if (req.is_multipart_form_data() && isEncoded(req)) return BodyError::encodedForm;
  const std::optional<std::uint64_t> length = declaredLength(req);
  if (length && *length > maximumLength) return BodyError::tooLong;
  return std::nullopt;
}

std::expected<ReceivedBody, BodyError> readRequestBody(const httplib::Request& req,
                                                       const httplib::ContentReader& reader,
                                                       std::size_t maximumLength) {
  ReceivedBody body;
  std::size_t taken = 0;
  std::optional<BodyError> stopped;
  // Whether `n` more bytes stay within the limit and can be held; a false stops the reader.
  auto fits = [&](std::size_t n) {
    if (n > maximumLength - taken) {
      stopped = BodyError::tooLong;
    } else if (!holdRequestBytes(taken + n)) {
      stopped = BodyError::notHeld;
    } else {
      taken += n;
    }
    return !stopped;
  };
  bool read = false;
  if (req.is_multipart_form_data()) {
    httplib::MultipartFormDataMap::iterator part = body.files.end();
    Pieces content;
    read = reader(
        [&](const httplib::MultipartFormData& header) {
          if (part != body.files.end()) content.moveTo(part->second.content);
          if (body.files.size() == kMaximumFormParts) {
            stopped = BodyError::tooLong;
            return false;
          }
          part = body.files.emplace(header.name, header);
          return true;
        },
        [&](const char* data, std::size_t n) {
          if (!fits(n)) return false;
          content.append(data, n);
          return true;
        });
    if (part != body.files.end()) content.moveTo(part->second.content);
  } else if (const std::optional<std::uint64_t> length = declaredLength(req); length && !isEncoded(req)) {
    // Its declared length (within the limit): the pages are used, and the bytes held, only as the
    // body arrives.
    body.text.reserve(static_cast<std::size_t>(*length));
    read = reader([&](const char* data, std::size_t n) {
      if (!fits(n)) return false;
      body.text.append(data, n);
      return true;
    });
  } else {
    Pieces text;
    read = reader([&](const char* data, std::size_t n) {
      if (!fits(n)) return false;
      text.append(data, n);
      return true;
    });
    if (read) text.moveTo(body.text);
  }
  if (read) return body;
  if (stopped) return std::unexpected(*stopped);
  // The stream stopped it, or the library refused it.
  switch (bodyStop()) {
    case BodyStop::tooLong:
      return std::unexpected(BodyError::tooLong);
    case BodyStop::tooSlow:
      return std::unexpected(BodyError::tooSlow);
    case BodyStop::notHeld:
      return std::unexpected(BodyError::notHeld);
    case BodyStop::none:
      break;
  }
  return std::unexpected(BodyError::unreadable);
}

}  // namespace talvex::gateway::internal
