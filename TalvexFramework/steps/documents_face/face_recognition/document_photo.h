// The national-ID photo beside the face-match result: which reply of the photo route becomes a
// picture. Only a 200 reply whose body is a PNG or JPEG image of at most kMaximumDocumentPhotoBytes
// and kMaximumDocumentPhotoSide pixels a side counts; anything else (an error status, a JSON body,
// a larger image, bytes that do not decode) gives no picture.
//
//   auto picture = documentPhotoFromReply(response->statusCode(), body);   // null: show none
//
// Pure: safe from any thread, and callable directly on arbitrary bytes.
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_FACE_RECOGNITION_DOCUMENT_PHOTO_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_FACE_RECOGNITION_DOCUMENT_PHOTO_H_

#include <cstddef>
#include <memory>

#include "platform/foundation/data.h"
#include "platform/graphics/image.h"

namespace talvex {

inline constexpr std::size_t kMaximumDocumentPhotoBytes = 10u * 1024 * 1024;
inline constexpr unsigned kMaximumDocumentPhotoSide = 4096;

std::shared_ptr<const platform::graphics::UIImage> documentPhotoFromReply(int statusCode,
                                                                          const platform::foundation::Data& body);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_FACE_RECOGNITION_DOCUMENT_PHOTO_H_
