/*
 * Turns a reply from the photo route into a decoded picture, or null when the status, the size or
 * the bytes rule it out.
 */
#include "TalvexFramework/steps/documents_face/face_recognition/document_photo.h"

namespace talvex {

std::shared_ptr<const platform::graphics::UIImage> documentPhotoFromReply(int statusCode,
                                                                          const platform::foundation::Data& body) {
  // These checks run before decoding, so an empty body or one over 10485760 bytes never reaches
  // the decoder.
  if (statusCode != 200 || body.empty() || body.size() > kMaximumDocumentPhotoBytes) return nullptr;
  return platform::graphics::UIImage::fromData(body, kMaximumDocumentPhotoSide, kMaximumDocumentPhotoSide);
}

}  // namespace talvex
