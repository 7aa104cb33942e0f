// The capture files of the app's documents folder: how a capture is stored, and how an upload
// turns a stored capture back into the image text it sends.
//
// A location travels as the text of the file's URL ("file:///…/Documents/frontImage").
// Thread contract: free functions without shared state; safe from any thread (the capture
// wrappers call them on the capture queue, the upload use cases on their caller's queue).
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_CAPTURE_CAPTURE_FILES_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_CAPTURE_CAPTURE_FILES_H_

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/graphics/image.h"

namespace talvex {

inline constexpr const char* kFrontImageFile = "frontImage";
inline constexpr const char* kBackImageFile = "backImage";
inline constexpr const char* kPassportImageFile = "passportImage";
inline constexpr const char* kFaceImageFile = "faceImage.png";
inline constexpr const char* kSmileLivenessImageFile = "smileLivenessImage.png";

// The largest capture file an upload reads.
inline constexpr std::uintmax_t kMaxCaptureFileSize = 64u << 20;

// The app's documents folder (mode 0700), or nullopt when it cannot be made.
std::optional<std::filesystem::path> documentsDirectoryURL();

// Stores `image` as PNG under `name` in the documents folder (mode 0600, written to a temporary
// name and renamed over any earlier file) and returns its location; nullopt when the image does
// not encode, its PNG is longer than kMaxCaptureFileSize (an upload would not read it), the folder
// is missing or the write fails.
std::optional<std::string> saveImage(const platform::graphics::UIImage& image, std::string_view name);

// The image text of an upload: the Base64 text (no line breaks) of the JPEG re-encoding, at quality
// 0.3, of the picture at `location`. Only the URL text of a regular file directly or deeper inside
// the documents folder, of at most kMaxCaptureFileSize bytes, is read; anything else, and a file
// that does not decode as a picture, gives the empty text.
std::string imageText(std::string_view location);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_CAPTURE_CAPTURE_FILES_H_
