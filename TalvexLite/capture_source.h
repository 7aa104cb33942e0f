// What the capture screens photograph: the stand-in's camera.
//
// A host sets one capture source up before it starts a capture (setCaptureSource); without one,
// the folder named by the setting TALVEX_CAPTURE_DIR serves as the source (FolderCaptureSource).
// With neither, the detection managers' constructors throw CaptureUnavailableError.
//
// Thread contract: setCaptureSource() and captureSource() may be called from any thread. A
// source's take* members run on the capture queue only (capture_queue.h), one at a time.
#ifndef TALVEXLITE_CAPTURE_SOURCE_H_
#define TALVEXLITE_CAPTURE_SOURCE_H_

#include <expected>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/graphics/image.h"

namespace talvexlite {

using ImagePtr = std::shared_ptr<const platform::graphics::UIImage>;

// The pictures of one face capture with smile liveness.
struct FacePictures {
  ImagePtr naturalImage;
  // Null when the source has no smile picture.
  ImagePtr smileImage;
  // The liveness video as the text of its file URL ("file:///…"), inside the app's documents folder.
  std::string livenessVideo;
  double livenessScore = 0;
};

// A picture, or the text key of why none could be taken.
template <class T>
using Shot = std::expected<T, std::string>;

// The side of a national-ID card that a card capture photographs.
enum class CardSide { front, back };

class CaptureSource {
 public:
  virtual ~CaptureSource() = default;
  // The card held up to the camera, showing `side`.
  virtual Shot<ImagePtr> takeCardPicture(CardSide side) = 0;
  virtual Shot<ImagePtr> takePassportPicture() = 0;
  virtual Shot<FacePictures> takeFacePictures() = 0;
};

// Thrown by the managers' constructors when there is no capture source.
class CaptureUnavailableError : public std::runtime_error {
 public:
  CaptureUnavailableError() : std::runtime_error("no capture source is set up") {}
};

// Replaces the capture source; null removes it (then TALVEX_CAPTURE_DIR is used again).
void setCaptureSource(std::shared_ptr<CaptureSource> source);

// The source set up by the host, else a folder source over TALVEX_CAPTURE_DIR (made once per
// value of that setting), else null.
std::shared_ptr<CaptureSource> captureSource();

}  // namespace talvexlite

#endif  // TALVEXLITE_CAPTURE_SOURCE_H_
