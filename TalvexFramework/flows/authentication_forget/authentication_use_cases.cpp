/*
 * Sends the face check with the captured image turned into upload text.
 */
#include "TalvexFramework/flows/authentication_forget/authentication_device_use_cases.h"
#include "TalvexFramework/networking/adapters/multipart_body.h"
#include "platform/foundation/base64.h"
#include "platform/graphics/image.h"

namespace talvex::authentication_calls {

namespace {
constexpr double kUploadJpegQuality = 0.3;
}  // namespace

platform::reactive::AnyPublisher<EmptyResponseModel> authenticateFace(AuthenticationRepository& repository,
                                                                      const AuthenticateFaceUseCaseParams& params) {
  return repository.authenticateFace({.image = faceUploadText(params.image)});
}

// Reads the recorded file, decodes it as an image, re-encodes it as JPEG at quality 0.3 and
// returns its Base64 text; the first step that fails yields empty text, which authenticateFace
// then sends as the image.
std::string faceUploadText(std::string_view fileURL) {
  std::optional<platform::foundation::Data> bytes = internal::readRecordFile(fileURL);
  if (!bytes) return {};
  auto image = platform::graphics::UIImage::fromData(*bytes);
  if (!image) return {};
  std::optional<platform::foundation::Data> jpeg = image->jpegData(kUploadJpegQuality);
  if (!jpeg) return {};
  return platform::foundation::base64Encoded(*jpeg);
}

}  // namespace talvex::authentication_calls
