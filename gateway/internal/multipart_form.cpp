#include "gateway/internal/multipart_form.h"

#include <spanstream>
#include <utility>

#include <Poco/Exception.h>
#include <Poco/Net/MediaType.h>
#include <Poco/Net/MessageHeader.h>
#include <Poco/Net/MultipartReader.h>
#include <Poco/Net/NameValueCollection.h>
#include <Poco/StreamCopier.h>
#include <Poco/String.h>

namespace talvex::gateway::internal {

namespace {

// RFC 2046 allows a boundary of 1 to 70 characters.
constexpr std::size_t kMaximumBoundaryLength = 70;

// The boundary of a form sent with `contentType`, or why it has none.
std::expected<std::string, FormError> boundaryOf(std::string_view contentType) {
  std::string boundary;
  try {
    const Poco::Net::MediaType type{std::string(contentType)};
    if (!type.matches("multipart", "form-data")) return std::unexpected(FormError::notAForm);
    if (type.hasParameter("boundary")) boundary = type.getParameter("boundary");
  } catch (const Poco::Exception&) {
    return std::unexpected(FormError::notAForm);
  }
  if (boundary.empty() || boundary.size() > kMaximumBoundaryLength) return std::unexpected(FormError::noBoundary);
  return boundary;
}

// The part's name, filename and type from its head; false when it is no part of a form.
bool readHead(const Poco::Net::MessageHeader& head, FormPart& part) {
  std::string disposition;
  Poco::Net::NameValueCollection parameters;
  Poco::Net::MessageHeader::splitParameters(head.get("Content-Disposition", ""), disposition, parameters);
  if (Poco::icompare(disposition, "form-data") != 0 || !parameters.has("name")) return false;
  part.name = parameters.get("name");
  part.filename = parameters.get("filename", "");
  part.contentType = head.get("Content-Type", "");
  return true;
}

}  // namespace

std::expected<std::vector<FormPart>, FormError> readMultipartForm(std::string_view contentType, std::string_view body,
                                                                  std::size_t maximumParts) {
  const std::expected<std::string, FormError> boundary = boundaryOf(contentType);
  if (!boundary) return std::unexpected(boundary.error());
  std::ispanstream in(body);
  std::vector<FormPart> parts;
  try {
    Poco::Net::MultipartReader reader(in, *boundary);
    while (reader.hasNextPart()) {
      Poco::Net::MessageHeader head;
      reader.nextPart(head);
      FormPart part;
      // A part that ends with the body, not at a boundary, is followed by one with no head.
      if (!readHead(head, part)) return std::unexpected(FormError::broken);
      if (parts.size() == maximumParts) return std::unexpected(FormError::tooManyParts);
      Poco::StreamCopier::copyToString(reader.stream(), part.content);
      parts.push_back(std::move(part));
    }
  } catch (const Poco::Exception&) {
    return std::unexpected(FormError::broken);
  }
  // The reader stops at the closing boundary without reading past it; it stops too where a part's
  // head runs into the end of the body, which it has then tried to read past.
  if (!in.good()) return std::unexpected(FormError::broken);
  return parts;
}

}  // namespace talvex::gateway::internal
