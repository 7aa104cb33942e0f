#include "gateway/internal/request_body.h"

namespace talvex::gateway::internal {

std::expected<ReceivedBody, BodyError> readRequestBody(const httplib::Request& req,
                                                       const httplib::ContentReader& reader,
                                                       std::size_t maximumLength) {
  ReceivedBody body;
  std::size_t taken = 0;
  bool tooLong = false;
  // Whether `n` more bytes stay within the limit; a false stops the reader.
  auto fits = [&](std::size_t n) {
    tooLong = n > maximumLength - taken;
    if (!tooLong) taken += n;
    return !tooLong;
  };
  bool read = false;
  if (req.is_multipart_form_data()) {
    httplib::MultipartFormDataMap::iterator part;
    read = reader(
        [&](const httplib::MultipartFormData& header) {
          tooLong = body.files.size() == kMaximumFormParts;
          if (!tooLong) part = body.files.emplace(header.name, header);
          return !tooLong;
        },
        [&](const char* data, std::size_t n) {
          if (!fits(n)) return false;
          part->second.content.append(data, n);
          return true;
        });
  } else {
    read = reader([&](const char* data, std::size_t n) {
      if (!fits(n)) return false;
      body.text.append(data, n);
      return true;
    });
  }
  if (!read) return std::unexpected(tooLong ? BodyError::tooLong : BodyError::unreadable);
  return body;
}

}  // namespace talvex::gateway::internal
