// The parts of a multipart/form-data body (RFC 7578), read with Poco's multipart reader.
//
// Each part's content is a copy of its bytes in the body, which is read in place: the contents of
// all the parts together are never longer than the body, so a caller that has counted the body's
// length once more may read its form.
//
// Thread contract: a pure function, safe from any thread.
#ifndef GATEWAY_INTERNAL_MULTIPART_FORM_H_
#define GATEWAY_INTERNAL_MULTIPART_FORM_H_

#include <cstddef>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace talvex::gateway::internal {

struct FormPart {
  // The Content-Disposition's name and filename ("" when the part is no file).
  std::string name;
  std::string filename;
  // The part's Content-Type; "" when it has none.
  std::string contentType;
  // The bytes between the part's head and the line break of the boundary after it.
  std::string content;
};

enum class FormError {
  // The Content-Type is not multipart/form-data.
  notAForm,
  // The Content-Type has no boundary, or one of more than the 70 characters a boundary may have.
  noBoundary,
  // The body is no form of that boundary: no part, a part with no Content-Disposition form-data
  // with a name, a head past the reader's bounds, or a body that ends before its closing boundary.
  broken,
  // More than the parts allowed.
  tooManyParts,
};

// The parts of `body`, a form sent with `contentType`, in the order sent (a name sent twice makes two
// parts). Past `maximumParts` parts, the rest of the body is not read.
std::expected<std::vector<FormPart>, FormError> readMultipartForm(std::string_view contentType, std::string_view body,
                                                                  std::size_t maximumParts);

}  // namespace talvex::gateway::internal

#endif  // GATEWAY_INTERNAL_MULTIPART_FORM_H_
