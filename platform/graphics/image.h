// Stand-in for UIImage: an immutable bitmap of straight (not premultiplied) RGBA pixels, 8 bits per
// channel, rows top to bottom, with a scale (pixels per point) and a rendering mode.
//
// Decoding and encoding go through libpng and libjpeg-turbo. Undecodable bytes (empty, truncated
// headers, corrupt streams, unsupported formats) give a null image; they never stop the program.
// Thread contract: an image is immutable once made; every member is safe from any thread.
#ifndef PLATFORM_GRAPHICS_IMAGE_H_
#define PLATFORM_GRAPHICS_IMAGE_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/foundation/data.h"
#include "platform/graphics/geometry.h"

namespace platform::foundation {
class Bundle;
}

namespace platform::graphics {

enum class UIImageRenderingMode { automatic, alwaysOriginal, alwaysTemplate };

class UIImage {
 public:
  // `pixels` holds pixelWidth * pixelHeight * 4 bytes; a buffer of another size gives null.
  static std::shared_ptr<const UIImage> make(int pixelWidth, int pixelHeight, std::vector<std::uint8_t> pixels,
                                             CGFloat scale = 1);
  // UIImage(data:): a PNG or JPEG image of scale 1, or null when the bytes do not decode.
  static std::shared_ptr<const UIImage> fromData(const foundation::Data& data);
  // The same for bytes from outside the process: an image wider than `maxPixelWidth` or taller
  // than `maxPixelHeight` pixels (0: no limit on that side) gives null, read from its header
  // before any pixel is decoded.
  static std::shared_ptr<const UIImage> fromData(const foundation::Data& data, unsigned maxPixelWidth,
                                                 unsigned maxPixelHeight);
  // The largest image file of a bundle that named() reads: an icon or a screen's artwork takes
  // tens or hundreds of kilobytes.
  static constexpr std::uintmax_t maximumNamedFileSize = 16u << 20;
  // UIImage(named:in:compatibleWith:): the PNG resource "<name>.png" of `bundle` (or "<name>@2x.png",
  // "<name>@3x.png" with that scale), or null when the bundle is null or has no such image (a file
  // that cannot be read or holds more than maximumNamedFileSize bytes is none). A file read once is
  // decoded once: later calls share that image while the file stays as it was.
  static std::shared_ptr<const UIImage> named(std::string_view name, const foundation::Bundle* bundle);

  // Size in points: the pixel size divided by the scale.
  CGSize size() const { return {pixelWidth_ / scale_, pixelHeight_ / scale_}; }
  CGFloat scale() const { return scale_; }
  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  UIImageRenderingMode renderingMode() const { return renderingMode_; }

  // The same pixels with another rendering mode (template images are drawn in the tint colour).
  std::shared_ptr<const UIImage> withRenderingMode(UIImageRenderingMode mode) const;

  // PNG bytes of the image (alpha kept).
  std::optional<foundation::Data> pngData() const;
  // JPEG bytes; `compressionQuality` in 0...1 maps to the encoder's quality 0...100 (0.3 -> 30);
  // alpha is dropped.
  std::optional<foundation::Data> jpegData(CGFloat compressionQuality) const;

  UIImage(int pixelWidth, int pixelHeight, std::vector<std::uint8_t> pixels, CGFloat scale, UIImageRenderingMode mode);

 private:
  int pixelWidth_;
  int pixelHeight_;
  std::vector<std::uint8_t> pixels_;
  CGFloat scale_;
  UIImageRenderingMode renderingMode_;
};

}  // namespace platform::graphics

#endif  // PLATFORM_GRAPHICS_IMAGE_H_
